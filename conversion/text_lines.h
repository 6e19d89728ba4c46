// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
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

/// Where the first CR or LF of `text` is, or its size when it has none. Reads no further than
/// that line end.
inline std::size_t FirstLineEnd(std::string_view text) {
  const std::size_t lf = std::min(text.find('\n'), text.size());
  return std::min(text.substr(0, lf).find('\r'), lf);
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

/// The lines of a text that comes in blocks, as `SplitLines` finds them in the whole text. The
/// unfinished line that a block ends with is carried into the next, and only that line is
/// copied: memory grows with the longest line only, and time with the text's size, whatever
/// its line ends.
class StreamedLines {
 public:
  /// Calls `on_line(std::string_view)` for every line that `block` ends.
  template <typename OnLine>
  void Add(std::string_view block, OnLine&& on_line) {
    if (!carried_.empty()) {
      const std::size_t first_end = FirstLineEnd(block);
      if (first_end == block.size()) {
        // Part of a long line: kept without scanning what is carried again.
        carried_ += block;
        return;
      }
      // The carried line takes the block up to its first line end and the byte after it (the
      // LF of a CR LF); what the lines leave of those bytes goes back to the block.
      const std::size_t head = std::min(first_end + 2, block.size());
      carried_ += block.substr(0, head);
      const std::size_t used = SplitLines(carried_, false, on_line);
      const std::size_t left = carried_.size() - used;
      if (left > head) {
        // The block ends with a CR, and the line still goes on: the next block tells whether
        // an LF follows.
        carried_.erase(0, used);
        return;
      }
      block.remove_prefix(head - left);
      carried_.clear();
    }
    carried_.assign(block.substr(SplitLines(block, false, on_line)));
  }

  /// Calls `on_line(std::string_view)` for the last line, when the text ends without a line
  /// end.
  template <typename OnLine>
  void Finish(OnLine&& on_line) {
    SplitLines(carried_, true, on_line);
    carried_.clear();
  }

 private:
  std::string carried_;  ///< the unfinished line of the blocks so far
};

/// The lines of a whole text, as views into it.
std::vector<std::string_view> SplitIntoLines(std::string_view text);

/// Whether `text` holds a NUL byte, which no text file does.
inline bool HoldsNulByte(std::string_view text) {
  return std::memchr(text.data(), '\0', text.size()) != nullptr;
}

}  // namespace emoconv
