// SPDX-License-Identifier: MIT
#pragma once

#include <absl/container/flat_hash_map.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/finding.h"
#include "conversion/finding_list.h"
#include "conversion/text_hash.h"

namespace emoconv {

/// Where a text is defined: a list, as numbered by the caller, and a line from 1.
struct Place {
  std::size_t list = 0;
  std::size_t line = 0;
  bool operator==(const Place& other) const { return list == other.list && line == other.line; }
  bool operator!=(const Place& other) const { return !(*this == other); }
};

/// Finds the emoticon texts defined more than once and names every line that defines one, a
/// line once for each such text. Memory grows with the texts and the repeats, nothing more.
class RepeatedTexts {
 public:
  /// Adds a text defined at `place`; the texts of one line come one after another.
  void Add(std::string_view text, Place place);

  /// Appends a `kRepeatedText` finding for every line that defines a repeated text, in report
  /// order: the first definition with the number of definitions, every later one also with
  /// where the first is; the findings of one text share its copy. Gives how many were appended.
  std::size_t AppendFindings(FindingList& findings) const;

 private:
  struct Text {
    Place first;
    Place last;
    std::size_t times = 0;
  };
  struct LaterDefinition {
    Place place;
    std::size_t text;  ///< index into texts_
  };

  absl::flat_hash_map<std::string, std::size_t, TextHash, TextEqual>
      index_;  ///< text -> index into texts_
  std::vector<Text> texts_;
  std::vector<LaterDefinition> later_;
};

/// Counts what `RepeatedTexts` would report, in memory that has a fixed bound: texts are told
/// apart by a 64-bit fingerprint (XXH3), and only the first `max_texts` different texts are
/// remembered.
class RepeatedTextCounter {
 public:
  explicit RepeatedTextCounter(std::size_t max_texts) : max_texts_(max_texts) {}

  /// Adds a text defined on the line numbered `line` in a count over every list.
  void Add(std::string_view text, std::uint64_t line);

  /// How many findings `RepeatedTexts` would give for the texts added.
  std::size_t count() const { return count_; }
  /// Whether some different texts came after the table was full and went uncounted.
  bool incomplete() const { return incomplete_; }

 private:
  static constexpr std::uint64_t kRepeated = std::uint64_t{1} << 63;

  std::size_t max_texts_;
  /// Fingerprint -> the last line that defined the text, with `kRepeated` once it came again.
  absl::flat_hash_map<std::uint64_t, std::uint64_t> last_line_;
  std::size_t count_ = 0;
  bool incomplete_ = false;
};

}  // namespace emoconv
