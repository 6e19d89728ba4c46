// SPDX-License-Identifier: MIT
#include "conversion/control_characters.h"

#include "conversion/utf8.h"

namespace emoconv {

// Walks `utf8` one character at a time with `at` as the byte offset, so the fault reported is
// whichever comes first; an empty or faultless text gives the default kNone.
TextFault FirstTextFault(std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char c = ReadUtf8Char(utf8, at);
    if (c.length == 0) return {TextFault::Kind::kNotUtf8, at, 0};
    if (IsControlCharacter(c.code_point)) {
      return {TextFault::Kind::kControlCharacter, at, c.code_point};
    }
    at += c.length;
  }
  return {};
}

// Only the low eight bits of `value` are shown, e.g. 0x1B gives "\x1B".
std::string EscapedCharacter(unsigned value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return {'\\', 'x', kHex[(value >> 4) & 0xF], kHex[value & 0xF]};
}

std::string EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8Char c = ReadUtf8Char(text, 0);
    // An invalid byte is escaped alone and reading restarts one byte on, so each byte of a broken
    // sequence is escaped on its own, e.g. E2 82 at the end of the text gives "\xE2\x82".
    if (c.length == 0) {
      out += EscapedCharacter(static_cast<unsigned char>(text.front()));
      text.remove_prefix(1);
      continue;
    }
    if (IsControlCharacter(c.code_point)) {
      out += EscapedCharacter(static_cast<unsigned>(c.code_point));
    } else {
      out.append(text.substr(0, c.length));
    }
    text.remove_prefix(c.length);
  }
  return out;
}

}  // namespace emoconv
