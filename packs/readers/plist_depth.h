// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace emoconv {

/// What a binary property list may hold before the plist library is given it.
struct BinaryPlistBounds {
  std::size_t nesting = 0;  ///< arrays and dictionaries inside each other
  std::size_t objects = 0;  ///< objects as expanded: an object referred to twice counts twice,
                            ///< with all it holds
  std::size_t bytes = 0;    ///< bytes of strings and data, as expanded
};

/// Whether the binary property list `bytes` is well formed enough to walk, with no object
/// inside itself, and within `bounds`. The plist library recurses through the nesting, in time
/// that grows with its square, and copies an object for every reference to it, so a list of a
/// few hundred bytes whose arrays refer twice to the next, 32 deep, would take billions of
/// objects: such lists are refused before it gets there.
bool BinaryPlistWithin(std::string_view bytes, const BinaryPlistBounds& bounds);

}  // namespace emoconv
