// SPDX-License-Identifier: MIT
#pragma once

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
/// line once for each such text. Memory grows with the texts and the repeats, nothing more:
/// about 40 bytes a different text beside its bytes, and what a repeat adds.
class RepeatedTexts {
 public:
  RepeatedTexts();

  /// Adds a text defined at `place`; the texts of one line come one after another.
  void Add(std::string_view text, Place place);

  /// Appends a `kRepeatedText` finding for every line that defines a repeated text, in report
  /// order: the first definition with the number of definitions, every later one also with
  /// where the first is; the findings of one text share its copy. Gives how many were appended.
  std::size_t AppendFindings(FindingList& findings) const;

 private:
  /// Every different text once, in the order of their first definitions.
  struct Texts {
    std::string bytes;                ///< the texts one after another
    std::vector<std::size_t> starts;  ///< where each begins in `bytes`
    std::vector<Place> firsts;        ///< where each is first defined
    std::string_view operator[](std::size_t index) const;
  };
  /// A text in the table that finds texts: its index in Texts, and 32 bits of its hash, so
  /// that the table grows without reading the texts again.
  struct Key {
    std::uint32_t text;
    std::uint32_t hash;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const Key& key) const { return key.hash; }
    std::size_t operator()(std::string_view text) const;
  };
  struct KeyEqual {
    using is_transparent = void;
    const Texts* texts;
    bool operator()(const Key& a, const Key& b) const { return a.text == b.text; }
    bool operator()(const Key& key, std::string_view text) const {
      return (*texts)[key.text] == text;
    }
    bool operator()(std::string_view text, const Key& key) const { return (*this)(key, text); }
  };
  /// What a text defined more than once adds.
  struct Repeat {
    std::size_t times = 1;
    Place last;  ///< the last line that defined it, which counts once however often it does
  };
  struct LaterDefinition {
    Place place;
    std::uint32_t text;  ///< index into Texts
  };

  /// Held apart, so that the table's comparison keeps pointing at it when this moves.
  std::unique_ptr<Texts> texts_;
  absl::flat_hash_set<Key, KeyHash, KeyEqual> index_;
  absl::flat_hash_map<std::uint32_t, Repeat> repeats_;  ///< by index into Texts
  std::vector<LaterDefinition> later_;
};

/// Counts what `RepeatedTexts` would report, in memory that has a fixed bound. Texts are told
/// apart by a 64-bit fingerprint (XXH3). Definitions are gathered in runs of `run_size`; each
/// run is sorted by fingerprint and merged into a table, sorted too, of at most `max_texts`
/// different texts: the work goes through memory in order, where a hash table of that size
/// missed the cache on every new text.
///
/// Past its room the table takes no more texts: it holds the texts first defined on the
/// earliest lines, and of those first defined on the line where it fills, only some. A text it
/// does not hold is not counted at all, and `incomplete` says so; the texts it holds are
/// counted to the end.
class RepeatedTextCounter {
 public:
  /// How many definitions a run gathers by default: 2 MiB of them, sorted in a few
  /// milliseconds.
  static constexpr std::size_t kRunSize = std::size_t{1} << 17;

  explicit RepeatedTextCounter(std::size_t max_texts, std::size_t run_size = kRunSize);

  /// Adds a text defined on the line numbered `line` in a count over every list. Lines come in
  /// order, the texts of one line one after another.
  void Add(std::string_view text, std::uint64_t line);

  /// Merges the definitions still gathered into the count; call it after the last `Add`.
  void Finish();

  /// How many findings `RepeatedTexts` would give for the texts added, once `Finish` has run.
  std::size_t count() const { return count_; }
  /// Whether some different texts came after the table was full and went uncounted.
  bool incomplete() const { return incomplete_; }

 private:
  /// Set in `Definition::line` when the text was defined more than once: on that one line in a
  /// run, on any lines so far in the table.
  static constexpr std::uint64_t kRepeated = std::uint64_t{1} << 63;

  /// A text's fingerprint with a line: in a run, a line that defines it; in the table, the last
  /// line that defined it.
  struct Definition {
    std::uint64_t fingerprint = 0;
    std::uint64_t line = 0;
  };
  /// The definitions of one text in a sorted run, taken together.
  struct RunText {
    std::uint64_t fingerprint = 0;
    std::uint64_t first_line = 0;
    std::uint64_t last_line = 0;
    std::size_t lines = 0;  ///< how many different lines define it
    bool repeated = false;  ///< whether the run defines it more than once
  };

  /// A text's first line and fingerprint: the order in which texts fill the table.
  using Arrival = std::pair<std::uint64_t, std::uint64_t>;

  struct ByFingerprint {
    bool operator()(const Definition& a, const Definition& b) const {
      return a.fingerprint < b.fingerprint;
    }
  };
  /// Sorts by fingerprint with Boost's branchless pattern-defeating quicksort, which sorted
  /// these pairs faster than Boost's radix sort (spreadsort) both on different texts and on
  /// texts repeated over and over.
  static void SortByFingerprint(std::vector<Definition>::iterator begin,
                                std::vector<Definition>::iterator end);

  void EndLine();
  void MergeRun();
  /// The text of the sorted run that starts at `at`, which `at` then passes.
  RunText NextRunText(std::vector<Definition>::iterator& at) const;
  /// Moves `known` on to the table's entry for `fingerprint`, or to where it would be; tells
  /// whether there is one.
  bool FindInTable(std::vector<Definition>::iterator& known, std::uint64_t fingerprint);
  /// Of the texts of the sorted run that the table lacks, the last to take so that the table
  /// holds at most `max_texts_`; nothing when there is no room.
  std::optional<Arrival> LastNewTextThatFits();

  std::size_t max_texts_;
  std::size_t run_size_;
  std::vector<Definition> run_;    ///< in the order of lines, until it is sorted
  std::vector<Definition> table_;  ///< by fingerprint
  std::uint64_t line_ = 0;         ///< the line of the last text added
  std::size_t line_begin_ = 0;     ///< where that line's definitions begin in the run
  std::size_t count_ = 0;
  bool incomplete_ = false;
};

}  // namespace emoconv
