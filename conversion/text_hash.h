// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// xxHash is used inline: most texts are a few bytes long, and a call into the library would
// cost more than hashing them.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace emoconv {

/// The 64-bit XXH3 hash of a text: a fingerprint that tells texts apart with near certainty.
inline std::uint64_t TextFingerprint(std::string_view text) {
  return XXH3_64bits(text.data(), text.size());
}

/// Hashes texts for Abseil's tables, so that a `std::string` key is found by a
/// `std::string_view`. Abseil's own string hash takes only its own `absl::string_view`, which in
/// Debian's build is a type of its own, not `std::string_view`.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return TextFingerprint(text); }
};

/// Compares texts for Abseil's tables, keys and views alike.
struct TextEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};

}  // namespace emoconv
