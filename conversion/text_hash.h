#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "byte_words.h"

namespace emoconv {

namespace text_hash_detail {

/// The two halves of the 128-bit product folded together: a strong mix of two words for the
/// price of one multiplication.
inline std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

constexpr std::uint64_t kSeed0 = 0xa0761d6478bd642fu;
constexpr std::uint64_t kSeed1 = 0xe7037ed1a0b428dbu;
constexpr std::uint64_t kSeed2 = 0x8ebc6af09c88c6e3u;

inline std::uint64_t Load32(const char* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace text_hash_detail

/// A 64-bit hash of a text, never 0. Emoticon texts are short: up to 16 bytes, two overlapping
/// loads and the length say the whole text, so the hash costs two multiplications.
inline std::uint64_t HashText(std::string_view text) {
  using namespace text_hash_detail;
  const char* p = text.data();
  const std::size_t n = text.size();
  std::uint64_t seed = kSeed0 ^ n;
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  if (n <= 16) {
    if (n >= 8) {
      a = LoadWord(p);
      b = LoadWord(p + n - 8);
    } else if (n >= 4) {
      a = Load32(p);
      b = Load32(p + n - 4);
    } else if (n > 0) {
      a = (static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) << 16) |
          (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
          static_cast<unsigned char>(p[n - 1]);
    }
  } else {
    // Sixteen bytes at a time, then the last sixteen (overlapping what came before).
    std::size_t i = 0;
    for (; n - i > 16; i += 16) {
      seed = Fold(LoadWord(p + i) ^ kSeed1, LoadWord(p + i + 8) ^ seed);
    }
    a = LoadWord(p + n - 16);
    b = LoadWord(p + n - 8);
  }
  const std::uint64_t hash = Fold(kSeed1 ^ n, Fold(a ^ kSeed1, b ^ seed) ^ kSeed2);
  return hash != 0 ? hash : 1;
}

}  // namespace emoconv
