// SPDX-License-Identifier: MIT
#pragma once

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <cstddef>
#include <cstdint>
#include <memory>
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
