#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "byte_words.h"

namespace emoconv {

/// The first CR or LF in [from, end), or `end`. Tests eight bytes at a time.
inline const char* FindLineEnd(const char* from, const char* end) {
  for (; end - from >= 8; from += 8) {
    const std::uint64_t word = LoadWord(from);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The first byte in memory is the lowest in the word: the lowest mark is the line end.
    const std::uint64_t marks = BytesEqualTo(word, '\r') | BytesEqualTo(word, '\n');
    if (marks != 0) return from + __builtin_ctzll(marks) / 8;
#else
    if (HasByte(word, '\r') || HasByte(word, '\n')) break;
#endif
  }
  while (from != end && *from != '\r' && *from != '\n') ++from;
  return from;
}

/// Calls `on_line(std::string_view)` for each line of `text`, without its line end. CR LF, a
/// lone LF and a lone CR each end a line; no line is ever cut. Returns how many bytes were
/// consumed. With `at_end` false, `text` is a block of a longer stream: the unterminated rest,
/// and a CR at the very end (the first half of a CR LF, maybe), are left for the next call.
/// With `at_end` true the rest is the last line, unless it is empty.
template <typename OnLine>
std::size_t SplitLines(std::string_view text, bool at_end, OnLine&& on_line) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* line = begin;
  for (const char* stop = FindLineEnd(line, end); stop != end; stop = FindLineEnd(line, end)) {
    const char* next = stop + 1;
    if (*stop == '\r') {
      if (next == end && !at_end) break;
      if (next != end && *next == '\n') ++next;
    }
    on_line(std::string_view(line, static_cast<std::size_t>(stop - line)));
    line = next;
  }
  if (at_end && line != end) {
    on_line(std::string_view(line, static_cast<std::size_t>(end - line)));
    line = end;
  }
  return static_cast<std::size_t>(line - begin);
}

/// The lines of a whole text, as views into it.
std::vector<std::string_view> SplitIntoLines(std::string_view text);

/// Whether `text` holds a NUL byte, which no text file does.
inline bool HoldsNulByte(std::string_view text) {
  return std::memchr(text.data(), '\0', text.size()) != nullptr;
}

}  // namespace emoconv
