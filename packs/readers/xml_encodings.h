// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

namespace emoconv {

/// The Unicode character of each byte of the 8-bit encoding an XML file of a pack declares
/// under `name` (any case), for the encodings expat does not read itself: Windows-1250
/// ("windows-1250", "cp1250", "x-cp1250"), ISO-8859-2 ("iso-8859-2", "iso_8859-2",
/// "iso8859-2", "latin2", "l2") and the other names of ISO-8859-1 ("iso_8859-1", "iso8859-1",
/// "latin1", "l1"; expat reads "iso-8859-1" itself). Nothing for any other name.
const std::array<char16_t, 256>* EightBitXmlEncoding(std::string_view name);

}  // namespace emoconv
