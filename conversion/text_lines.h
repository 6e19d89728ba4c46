// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace emoconv {

/// Finds the line ends of one text from its start to its end. Each search for a CR or an LF
/// goes on from where the last search for that byte ended, so finding every line end reads the
/// text about twice, whichever of CR LF, LF and CR its lines end with. (Looking for the first LF
/// of the rest before every line would read the rest of a CR-only text once a line.)
class LineEndFinder {
 public:
  explicit LineEndFinder(std::string_view text)
      : text_(text), next_lf_(text.find('\n')), next_cr_(text.find('\r')) {}

  /// Where the first CR or LF at or after `from` is, or the text's size when there is none.
  /// `from` never goes back from one call to the next.
  std::size_t Next(std::size_t from) {
    if (next_lf_ < from) next_lf_ = text_.find('\n', from);
    if (next_cr_ < from) next_cr_ = text_.find('\r', from);
    return std::min({next_lf_, next_cr_, text_.size()});
  }

 private:
  std::string_view text_;
  std::size_t next_lf_;  ///< the next LF found, npos when there is none left
  std::size_t next_cr_;  ///< the next CR found, npos when there is none left
};

/// Whether `text` holds a CR or an LF.
inline bool HoldsLineEnd(std::string_view text) {
  return std::memchr(text.data(), '\n', text.size()) != nullptr ||
         std::memchr(text.data(), '\r', text.size()) != nullptr;
}

/// Calls `on_line(std::string_view)` for each line of `text`, without its line end. CR LF, a
/// lone LF and a lone CR each end a line; no line is ever cut. Returns how many bytes were
/// consumed. With `at_end` false, `text` is a block of a longer stream: the unterminated rest,
/// and a CR at the very end (the first half of a CR LF, maybe), are left for the next call.
/// With `at_end` true the rest is the last line, unless it is empty. Takes time in proportion
/// to the text's size.
template <typename OnLine>
std::size_t SplitLines(std::string_view text, bool at_end, OnLine&& on_line) {
  LineEndFinder ends(text);
  std::size_t line = 0;
  for (std::size_t stop = ends.Next(0); stop != text.size(); stop = ends.Next(line)) {
    std::size_t next = stop + 1;
    if (text[stop] == '\r') {
      if (next == text.size() && !at_end) break;
      if (next != text.size() && text[next] == '\n') ++next;
    }
    on_line(text.substr(line, stop - line));
    line = next;
  }
  if (at_end && line != text.size()) {
    on_line(text.substr(line));
    line = text.size();
  }
  return line;
}

/// The lines of a whole text, as views into it.
std::vector<std::string_view> SplitIntoLines(std::string_view text);

/// Whether `text` holds a NUL byte, which no text file does.
inline bool HoldsNulByte(std::string_view text) {
  return std::memchr(text.data(), '\0', text.size()) != nullptr;
}

}  // namespace emoconv
