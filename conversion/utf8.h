// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace emoconv {

/// The UTF-8 byte-order mark that some editors put before the text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

/// Whether `text` begins with the UTF-8 byte-order mark.
inline bool StartsWithByteOrderMark(std::string_view text) {
  return text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark;
}

/// One character of UTF-8 text: its code point and how many bytes it takes, 0 when the bytes at
/// that place are no valid UTF-8 (a stray or missing continuation byte, an overlong form, a
/// surrogate, a code point beyond U+10FFFF).
struct Utf8Char {
  char32_t code_point = 0;
  std::size_t length = 0;
};

/// Reads the character that starts at byte `at` of `text`.
Utf8Char ReadUtf8Char(std::string_view text, std::size_t at);

/// Appends code point `c` (up to U+10FFFF) to `text` in UTF-8. A surrogate gets the three bytes
/// its number would take, which are no valid UTF-8: a broken UTF-16 text stays broken.
void AppendUtf8Char(char32_t c, std::string& text);

/// What bytes are as UTF-8.
enum class Utf8Shape {
  kAscii,      ///< no byte above 0x7F: the same text in UTF-8 and in any 8-bit code page
  kMultiByte,  ///< valid UTF-8 with at least one character of several bytes
  kInvalid,    ///< not UTF-8: 8-bit text
};

/// The shape of `bytes`. A Windows-1250 text with letters beyond ASCII is almost never valid
/// UTF-8, so `kMultiByte` tells a UTF-8 text apart from one in the lists' code page.
Utf8Shape ShapeOfUtf8(std::string_view bytes);

/// How a UTF-8 text went into the lists' code page.
struct Utf8Conversion {
  enum class Result {
    kDone,
    kInvalid,     ///< the bytes at `at` are no valid UTF-8
    kNotStorable  ///< the character at `at` (`code_point`, `length` bytes) has no Windows-1250 byte
  };
  Result result = Result::kDone;
  std::size_t at = 0;
  char32_t code_point = 0;
  std::size_t length = 0;
};

/// Appends UTF-8 `text` to `bytes` in Windows-1250. Stops at the first byte that is no valid
/// UTF-8 or the first character the code page cannot store; `bytes` then holds what came before.
Utf8Conversion AppendUtf8AsCp1250(std::string_view text, std::string& bytes);

}  // namespace emoconv
