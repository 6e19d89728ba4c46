// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace emoconv {

/// The first CR or LF in [from, end), or `end`.
inline const char* FindLineEnd(const char* from, const char* end) {
  const void* lf = std::memchr(from, '\n', static_cast<std::size_t>(end - from));
  const char* const limit = lf != nullptr ? static_cast<const char*>(lf) : end;
  const void* cr = std::memchr(from, '\r', static_cast<std::size_t>(limit - from));
  return cr != nullptr ? static_cast<const char*>(cr) : limit;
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
