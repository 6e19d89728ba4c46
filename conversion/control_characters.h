// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace emoconv {

/// Whether `c` is a control character: C0 (line ends and tabs too), DEL or C1 (U+0080..U+009F).
/// The one rule for what no emoticon text, picture name or message shown may hold raw.
constexpr bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

/// What keeps a UTF-8 text from being taken as it is.
struct TextFault {
  enum class Kind {
    kNone,
    kNotUtf8,           ///< bytes at `at` are no valid UTF-8: the text's encoding is broken
    kControlCharacter,  ///< `character`, at `at`, is a control character
  };
  Kind kind = Kind::kNone;
  std::size_t at = 0;
  char32_t character = 0;
};

/// The first fault of `utf8`: bytes that are no UTF-8, or a control character.
TextFault FirstTextFault(std::string_view utf8);

/// How a control character, or a byte that is no UTF-8, is shown: "\x1B".
std::string EscapedCharacter(unsigned value);

/// Text made safe to show on a terminal or in a message: every control character and every
/// byte that is not part of valid UTF-8 is written as `EscapedCharacter` gives it, so that a
/// list or a file name cannot move the cursor, retitle the window or clear the screen. The rest
/// passes unchanged, so escaping twice changes nothing more.
std::string EscapeControls(std::string_view utf8_or_bytes);

}  // namespace emoconv
