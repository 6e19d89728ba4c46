// SPDX-License-Identifier: MIT
#include "cli/terminal_text.h"

#include "conversion/utf8.h"

namespace emoconv::cli {
namespace {

// Writes the low byte of `value` as "\x" and two upper-case hex digits; higher bits are dropped,
// which loses nothing since every caller passes a byte or a code point below 0xA0.
void AppendEscaped(std::string& out, unsigned value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[(value >> 4) & 0xF];
  out += kHex[value & 0xF];
}

}  // namespace

std::string EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8Char c = ReadUtf8Char(text, 0);
    // A length of 0 means no valid UTF-8 starts here, so one byte is escaped and decoding resumes
    // at the next one, e.g. a lone 0xFF becomes "\xFF".
    if (c.length == 0) {
      AppendEscaped(out, static_cast<unsigned char>(text.front()));
      text.remove_prefix(1);
      continue;
    }
    if (c.code_point < 0x20 || (c.code_point >= 0x7F && c.code_point <= 0x9F)) {
      AppendEscaped(out, static_cast<unsigned>(c.code_point));
    } else {
      out.append(text.substr(0, c.length));
    }
    text.remove_prefix(c.length);
  }
  return out;
}

}  // namespace emoconv::cli
