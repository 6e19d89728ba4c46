#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "chunked_store.h"
#include "text_hash.h"

namespace emoconv {

/// Finds the emoticon texts defined more than once. While a list is read, each text costs an
/// 8-byte hash written in order; at the end the hashes are split by their high bits into
/// partitions small enough for the cache, and each partition is searched for repeats with a
/// table of its own. A map of all texts would cost a cache miss per text instead.
class TextDuplicates {
 public:
  /// Where a text is defined: a list, as numbered by the caller, and a line from 1.
  struct Place {
    std::size_t list;
    std::size_t line;
    bool operator==(const Place& other) const { return list == other.list && line == other.line; }
    bool operator!=(const Place& other) const { return !(*this == other); }
  };

  /// A text defined more than once.
  struct Group {
    std::string text;
    std::size_t times = 0;      ///< how many times it is defined
    std::vector<Place> places;  ///< each line once, in order
  };

  /// Without `keep_texts`, texts are told apart by their hash alone (two texts of the same
  /// 64-bit hash are as likely as never), and only counted. At most `max_texts` texts are
  /// remembered.
  TextDuplicates(bool keep_texts, std::size_t max_texts);
  ~TextDuplicates();

  /// Adds a text defined at `place`; the texts of one line come one after another.
  void Add(std::string_view text, Place place) {
    if (hashes_.size() >= max_texts_) {
      incomplete_ = true;
      return;
    }
    const std::uint64_t hash = HashText(text);
    if (keep_texts_) {
      KeepText(text, place);
    } else if (!IsNewOnItsLine(hash, place)) {
      repeats_on_a_line_.push_back(hash);
      return;
    }
    hashes_.push_back(hash);
  }

  /// Searches the texts seen; gives how many lines define a text defined more than once (a
  /// line once for each such text). With texts kept, `groups` (may be null) gets every such
  /// text, in the order of their first places.
  std::size_t Find(std::vector<Group>* groups);

  /// Whether texts past `max_texts` were left out.
  bool incomplete() const { return incomplete_; }

 private:
  /// A kept text and where it is defined.
  struct Kept {
    Place place;
    const char* text;
    std::size_t length;
  };

  bool IsNewOnItsLine(std::uint64_t hash, Place place) {
    if (place != line_place_) {
      line_place_ = place;
      line_hashes_.clear();
      line_hashes_.push_back(hash);
      return true;
    }
    return IsNewOnALineOfMany(hash);
  }
  bool IsNewOnALineOfMany(std::uint64_t hash);
  void KeepText(std::string_view text, Place place);
  std::vector<Group> GroupsOfTexts(std::vector<std::uint32_t>& ids) const;

  bool keep_texts_;
  std::size_t max_texts_;
  bool incomplete_ = false;

  // The hashes in the order of adding; a hash's index numbers its kept text.
  ChunkedArray<std::uint64_t> hashes_;

  // Without texts kept: the hashes of the current line's texts so far.
  Place line_place_{SIZE_MAX, SIZE_MAX};
  std::vector<std::uint64_t> line_hashes_;
  std::unordered_set<std::uint64_t> long_line_hashes_;  ///< for a line of very many texts
  std::vector<std::uint64_t> repeats_on_a_line_;        ///< texts again on their own line

  // When texts are kept: each one, by order of adding.
  ChunkedArray<Kept> kept_;
  TextArena texts_;
};

}  // namespace emoconv
