// SPDX-License-Identifier: MIT
#include "cli/utf8.h"

namespace emoconv::cli {

std::size_t DecodeUtf8(std::string_view text, char32_t& c) {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 1;
  char32_t lowest = 0;
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  // Leads 0xC0 and 0xC1 are refused because they can only start overlong two-byte forms, and 0xF5
  // and up because they would encode past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    lowest = 0x80;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    lowest = 0x800;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    lowest = 0x10000;
    c = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of `text` is refused rather than read past the end.
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // Catches the overlong forms the lead ranges still let through, e.g. E0 80 80 decodes to 0,
  // below 0x800, as well as values past U+10FFFF and UTF-16 surrogates.
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace emoconv::cli
