#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace emoconv {

/// Calls `on_line(std::string_view)` for each line of `text`, without its line end. CR LF, a
/// lone LF and a lone CR each end a line; no line is ever cut. Returns how many bytes were
/// consumed. With `at_end` false, `text` is a block of a longer stream: the unterminated rest,
/// and a CR at the very end (the first half of a CR LF, maybe), are left for the next call.
/// With `at_end` true the rest is the last line, unless it is empty.
template <typename OnLine>
std::size_t SplitLines(std::string_view text, bool at_end, OnLine&& on_line) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const auto find = [end](const char* from, char byte) {
    const void* hit = std::memchr(from, byte, static_cast<std::size_t>(end - from));
    return hit != nullptr ? static_cast<const char*>(hit) : end;
  };
  // The next LF and the next CR are searched once each and kept until passed, so that a
  // text with only one kind of line end is still scanned in linear time.
  const char* line = begin;
  const char* lf = find(line, '\n');
  const char* cr = find(line, '\r');
  for (;;) {
    const char* stop = lf < cr ? lf : cr;
    if (stop == end) break;
    const char* next = stop + 1;
    if (*stop == '\r') {
      if (next == end && !at_end) break;
      if (next != end && *next == '\n') ++next;
    }
    on_line(std::string_view(line, static_cast<std::size_t>(stop - line)));
    line = next;
    if (lf < line) lf = find(line, '\n');
    if (cr < line) cr = find(line, '\r');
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
