// SPDX-License-Identifier: MIT
#include "conversion/cp1250.h"

#include <array>

#include "conversion/utf8.h"

namespace emoconv {
namespace {

// Unicode of the bytes 0x80-0xFF. The five bytes the code page leaves undefined (0x81, 0x83,
// 0x88, 0x90, 0x98) map to the C1 control of the same number, so that every byte round-trips.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

constexpr std::array<char16_t, 256> kCharacters = [] {
  std::array<char16_t, 256> built{};
  for (unsigned byte = 0; byte < 0x80; ++byte) built[byte] = static_cast<char16_t>(byte);
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) built[byte] = kHighHalf[byte - 0x80];
  return built;
}();

// Byte of every character of the Basic Multilingual Plane, 0 where the code page has none
// (NUL itself is ASCII and handled before the table is consulted).
const std::array<unsigned char, 0x10000>& ReverseTable() {
  static const std::array<unsigned char, 0x10000> table = [] {
    std::array<unsigned char, 0x10000> built{};
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
      built[kHighHalf[byte - 0x80]] = static_cast<unsigned char>(byte);
    }
    return built;
  }();
  return table;
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

const std::array<char16_t, 256>& Cp1250Characters() { return kCharacters; }

char16_t Cp1250ToUnicode(unsigned char byte) { return kCharacters[byte]; }

std::optional<unsigned char> UnicodeToCp1250(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  if (c > 0xFFFF) return std::nullopt;
  const unsigned char byte = ReverseTable()[c];
  if (byte == 0) return std::nullopt;
  return byte;
}

char LowerCaseCp1250(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + ('a' - 'A'));
  // Upper-case letters above ASCII: most lower-case forms sit 0x10 or 0x20 higher; the code
  // page placed the pairs of Ł, Ą, Ş, Ż and Ľ elsewhere.
  switch (b) {
    case 0x8A:
    case 0x8C:
    case 0x8D:
    case 0x8E:
    case 0x8F:  // Š Ś Ť Ž Ź
      return static_cast<char>(b + 0x10);
    case 0xA3:
      return static_cast<char>(0xB3);  // Ł
    case 0xA5:
      return static_cast<char>(0xB9);  // Ą
    case 0xAA:
      return static_cast<char>(0xBA);  // Ş
    case 0xAF:
      return static_cast<char>(0xBF);  // Ż
    case 0xBC:
      return static_cast<char>(0xBE);  // Ľ
    default:
      break;
  }
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);  // not ×
  return byte;
}

std::u16string DecodeCp1250(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    text[i] = Cp1250ToUnicode(static_cast<unsigned char>(bytes[i]));
  }
  return text;
}

std::size_t AppendUtf16AsCp1250(std::u16string_view text, std::string& bytes) {
  const std::size_t before = bytes.size();
  bytes.resize(before + text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::optional<unsigned char> byte = UnicodeToCp1250(text[i]);
    if (!byte) {
      bytes.resize(before + i);
      return i;
    }
    bytes[before + i] = static_cast<char>(*byte);
  }
  return std::u16string_view::npos;
}

std::string Cp1250ToUtf8(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (char byte : bytes) AppendUtf8(Cp1250ToUnicode(static_cast<unsigned char>(byte)), utf8);
  return utf8;
}

std::optional<std::string> Utf8ToCp1250(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  if (AppendUtf8AsCp1250(utf8, bytes).result != Utf8Conversion::Result::kDone) return std::nullopt;
  return bytes;
}

}  // namespace emoconv
