// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace emoconv {

/// The Unicode character of each of the 256 Windows-1250 bytes, indexed by the byte. Bytes that
/// the code page leaves undefined give the C1 control with the same number.
const std::array<char16_t, 256>& Cp1250Characters();

/// The Unicode character that a Windows-1250 byte stands for, from `Cp1250Characters`.
char16_t Cp1250ToUnicode(unsigned char byte);

/// The Windows-1250 byte of a Unicode character, or nothing when the code page cannot store it.
/// The inverse of `Cp1250ToUnicode`: every byte round-trips.
std::optional<unsigned char> UnicodeToCp1250(char32_t c);

/// The lower-case form of a Windows-1250 letter (ASCII and Central European letters alike);
/// any other byte as it is.
char LowerCaseCp1250(char byte);

/// 8-bit text as UTF-16, one unit per byte.
std::u16string DecodeCp1250(std::string_view bytes);

/// Appends UTF-16 text to `bytes` in Windows-1250. Returns `npos` when every unit was stored, or
/// else the index of the first one the code page cannot store (a surrogate half never can);
/// `bytes` then ends with the text before it.
std::size_t AppendUtf16AsCp1250(std::u16string_view text, std::string& bytes);

/// 8-bit text as UTF-8, for a terminal.
std::string Cp1250ToUtf8(std::string_view bytes);

/// UTF-8 text (a file name, say) as 8-bit text, or nothing when it is not valid UTF-8 or holds
/// a character the code page cannot store.
std::optional<std::string> Utf8ToCp1250(std::string_view utf8);

}  // namespace emoconv
