// SPDX-License-Identifier: MIT
#include "conversion/utf8.h"

#include <optional>

#include "conversion/cp1250.h"

namespace emoconv {

Utf8Char ReadUtf8Char(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  // The lead byte's top bits give the length: 110xxxxx two bytes, 1110xxxx three, 11110xxx four; a
  // lone continuation byte (10xxxxxx) or a byte from F8 up gives 0.
  const std::size_t length = (lead >> 5) == 0x6    ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  // A sequence cut off by the end of the text is invalid; at is below the size here, so the
  // subtraction cannot wrap.
  if (length == 0 || text.size() - at < length) return {};
  // 0x7F >> length keeps just the lead's payload bits: for length 3 the mask 0x0F takes the low
  // four bits of 1110xxxx.
  char32_t c = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    // Every following byte must be 10xxxxxx and adds six bits.
    if ((next >> 6) != 0x2) return {};
    c = (c << 6) | (next & 0x3F);
  }
  // A character written with more bytes than it needs ("C1 81" for "A") is not valid UTF-8:
  // accepting it would let one text pass for another.
  constexpr char32_t kShortestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  // For example, E2 82 AC gives 2, then 0x82, then 0x20AC, which is at least 0x800 and is kept.
  if (c < kShortestOfLength[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
  return {c, length};
}

void AppendUtf8Char(char32_t c, std::string& text) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // For c up to 0x10FFFF, c >> 18 is at most 4, so the lead byte stays within F0 to F4.
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

Utf8Shape ShapeOfUtf8(std::string_view bytes) {
  Utf8Shape shape = Utf8Shape::kAscii;
  for (std::size_t at = 0; at < bytes.size();) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    const Utf8Char c = ReadUtf8Char(bytes, at);
    // One bad sequence makes the whole text invalid, even after valid multi-byte characters.
    if (c.length == 0) return Utf8Shape::kInvalid;
    shape = Utf8Shape::kMultiByte;
    at += c.length;
  }
  return shape;
}

Utf8Conversion AppendUtf8AsCp1250(std::string_view text, std::string& bytes) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = ReadUtf8Char(text, at);
    // at is the byte offset of the failure; the bytes appended before it stay in bytes.
    if (c.length == 0) return {Utf8Conversion::Result::kInvalid, at, 0, 0};
    // Each code point is mapped on its own, so one UTF-8 character gives one Windows-1250 byte.
    const std::optional<unsigned char> byte = UnicodeToCp1250(c.code_point);
    if (!byte) return {Utf8Conversion::Result::kNotStorable, at, c.code_point, c.length};
    bytes.push_back(static_cast<char>(*byte));
    at += c.length;
  }
  // An empty text gives kDone and appends nothing.
  return {};
}

}  // namespace emoconv
