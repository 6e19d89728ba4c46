#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace emoconv {

/// Finds the emoticon texts defined more than once. It keeps a 64-bit hash and the place of
/// each text in one flat array (and, when asked, the text itself in one buffer) and sorts it
/// once at the end: a few sequential writes per text, where a map would cost an allocation and
/// a cache miss each.
class TextDuplicates {
 public:
  /// Where a text is defined: a list, as numbered by the caller, and a line from 1.
  struct Place {
    std::size_t list;
    std::size_t line;
    bool operator==(const Place& other) const { return list == other.list && line == other.line; }
  };

  /// A text defined more than once.
  struct Group {
    std::string text;  ///< empty when texts are not kept
    std::size_t times = 0;
    std::vector<Place> places;  ///< each line once, in order
  };

  /// Without `keep_texts`, texts are told apart by their hash alone (two texts of the same
  /// 64-bit hash are as likely as never), and groups carry no text. At most `max_texts` texts
  /// are remembered.
  TextDuplicates(bool keep_texts, std::size_t max_texts);

  void Add(std::string_view text, Place place);

  /// Every text seen more than once, in the order of their first places.
  std::vector<Group> Find();

  /// Whether texts past `max_texts` were left out.
  bool incomplete() const { return incomplete_; }

 private:
  /// A text seen: its hash, and its place (packed) or, when texts are kept, its index.
  struct Seen {
    std::uint64_t hash;
    std::uint64_t payload;
  };
  struct Span {
    std::size_t offset;
    std::size_t length;
  };

  Place PlaceOf(const Seen& seen) const;
  std::string_view TextOf(const Seen& seen) const;
  void SortByHash();

  bool keep_texts_;
  std::size_t max_texts_;
  bool incomplete_ = false;
  std::vector<Seen> seen_;
  // When texts are kept: each one's place and where it stands in texts_, by index.
  std::vector<Place> places_;
  std::string texts_;
  std::vector<Span> spans_;
};

}  // namespace emoconv
