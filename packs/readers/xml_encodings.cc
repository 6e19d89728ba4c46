// SPDX-License-Identifier: MIT
#include "packs/readers/xml_encodings.h"

#include <algorithm>

#include "conversion/cp1250.h"

namespace emoconv {
namespace {

// ISO-8859-2 from 0xA0 to 0xBF. Below lie ASCII and the C1 controls; from 0xC0 on its letters
// are Windows-1250's, byte for byte.
constexpr std::array<char16_t, 32> kLatin2A0 = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7,  // 0xA0
    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,  // 0xA8
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,  // 0xB0
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C,  // 0xB8
};

const std::array<char16_t, 256>& Latin2() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> built{};
    for (unsigned byte = 0; byte < 0xA0; ++byte) built[byte] = static_cast<char16_t>(byte);
    for (unsigned byte = 0xA0; byte < 0xC0; ++byte) built[byte] = kLatin2A0[byte - 0xA0];
    for (unsigned byte = 0xC0; byte <= 0xFF; ++byte) built[byte] = Cp1250Characters()[byte];
    return built;
  }();
  return table;
}

const std::array<char16_t, 256>& Latin1() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> built{};
    for (unsigned byte = 0; byte <= 0xFF; ++byte) built[byte] = static_cast<char16_t>(byte);
    return built;
  }();
  return table;
}

/// Whether `name`, in any case of ASCII letters, is one of `names` (written in lower case).
bool NamedAnyOf(std::string_view name, std::initializer_list<std::string_view> names) {
  const auto same = [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; };
  return std::any_of(names.begin(), names.end(), [&](std::string_view known) {
    return std::equal(name.begin(), name.end(), known.begin(), known.end(), same);
  });
}

}  // namespace

const std::array<char16_t, 256>* EightBitXmlEncoding(std::string_view name) {
  if (NamedAnyOf(name, {"windows-1250", "cp1250", "x-cp1250"})) return &Cp1250Characters();
  if (NamedAnyOf(name, {"iso-8859-2", "iso_8859-2", "iso8859-2", "latin2", "l2"})) {
    return &Latin2();
  }
  if (NamedAnyOf(name, {"iso-8859-1", "iso_8859-1", "iso8859-1", "latin1", "l1"})) {
    return &Latin1();
  }
  return nullptr;
}

}  // namespace emoconv
