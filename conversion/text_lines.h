#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace emoconv {

/// The first CR or LF in [from, end), or `end`. Tests eight bytes at a time.
inline const char* FindLineEnd(const char* from, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  while (end - from >= 8) {
    std::uint64_t word;
    std::memcpy(&word, from, 8);
    const std::uint64_t cr = word ^ (kOnes * '\r');
    const std::uint64_t lf = word ^ (kOnes * '\n');
    // A byte of `cr` or `lf` is zero where the word holds that line end.
    if ((((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighBits) break;
    from += 8;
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
