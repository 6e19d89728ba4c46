// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace emoconv {

/// Whether the binary property list `bytes` is well formed enough to walk and nests its arrays
/// and dictionaries no deeper than `limit`, with no object inside itself. The plist library
/// takes time that grows with the square of the nesting and recurses through it, so a list
/// nested thousands deep is refused before it gets there.
bool BinaryPlistNestingWithin(std::string_view bytes, std::size_t limit);

}  // namespace emoconv
