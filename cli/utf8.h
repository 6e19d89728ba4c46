// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace emoconv::cli {

/// The length of the valid UTF-8 sequence that starts `text`, `c` set to the character it
/// encodes; 0 when `text` does not start with one (a stray or cut sequence, an overlong form,
/// a surrogate).
std::size_t DecodeUtf8(std::string_view text, char32_t& c);

}  // namespace emoconv::cli
