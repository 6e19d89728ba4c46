#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace emoconv {

/// Eight bytes of text as one word, for looking at them all at once.
inline std::uint64_t LoadWord(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

/// Whether any byte of `word` (of 4 or 8 bytes) equals `byte` (exact: a borrow only runs past a
/// matching byte).
template <typename Word>
inline bool HasByte(Word word, char byte) {
  constexpr Word kOnes = static_cast<Word>(~Word{0}) / 0xFF;
  const Word x = word ^ static_cast<Word>(kOnes * static_cast<unsigned char>(byte));
  return static_cast<Word>((x - kOnes) & ~x & (kOnes << 7)) != 0;
}

/// The high bit of every byte of `word` that equals `byte`, and no other bit.
inline std::uint64_t BytesEqualTo(std::uint64_t word, char byte) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  const std::uint64_t x = word ^ (0x0101010101010101u * static_cast<unsigned char>(byte));
  // Adding 0x7F to the low seven bits carries into the high bit unless they are all zero; no
  // carry crosses into the next byte, so every byte is judged on its own.
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

/// Copies `length` bytes; short runs, the usual length of an emoticon field, go as one or two
/// overlapping words instead of a call.
inline void CopyBytes(char* out, const char* in, std::size_t length) {
  if (length >= 8 && length <= 16) {
    const std::uint64_t head = LoadWord(in);
    const std::uint64_t tail = LoadWord(in + length - 8);
    std::memcpy(out, &head, 8);
    std::memcpy(out + length - 8, &tail, 8);
  } else if (length >= 4 && length < 8) {
    std::uint32_t head;
    std::uint32_t tail;
    std::memcpy(&head, in, 4);
    std::memcpy(&tail, in + length - 4, 4);
    std::memcpy(out, &head, 4);
    std::memcpy(out + length - 4, &tail, 4);
  } else if (length < 4) {
    for (std::size_t i = 0; i < length; ++i) out[i] = in[i];
  } else {
    std::memcpy(out, in, length);
  }
}

}  // namespace emoconv
