#pragma once

#include <cstdint>
#include <cstring>

namespace emoconv {

/// Eight bytes of text as one word, for looking at them all at once.
inline std::uint64_t LoadWord(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

/// Whether any byte of `word` equals `byte` (exact: a borrow only runs past a matching byte).
inline bool HasByte(std::uint64_t word, char byte) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(byte));
  return ((x - kOnes) & ~x & (kOnes << 7)) != 0;
}

/// The high bit of every byte of `word` that equals `byte`, and no other bit.
inline std::uint64_t BytesEqualTo(std::uint64_t word, char byte) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  const std::uint64_t x = word ^ (0x0101010101010101u * static_cast<unsigned char>(byte));
  // Adding 0x7F to the low seven bits carries into the high bit unless they are all zero; no
  // carry crosses into the next byte, so every byte is judged on its own.
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

}  // namespace emoconv
