#include "text_duplicates.h"

#include <algorithm>
#include <array>
#include <limits>

namespace emoconv {
namespace {

// 1,024 partitions: a million texts leave about a thousand hashes in each, whose table stays in
// the first-level cache, while the write positions of all partitions stay in the second.
constexpr int kPartitionBits = 10;
constexpr std::size_t kPartitionCount = std::size_t{1} << kPartitionBits;

// A line's texts are told apart by a short list; a line of more texts than this uses a set.
constexpr std::size_t kShortLine = 32;

std::size_t PartitionOf(std::uint64_t hash) {
  return static_cast<std::size_t>(hash >> (64 - kPartitionBits));
}

/// Finds the hashes that come more than once in one partition: open addressing by the low bits
/// (the partition was chosen by the high ones), at most a quarter full, so that a look-up
/// mostly ends at its first slot without a mispredicted branch.
class RepeatTable {
 public:
  /// Takes in `hashes`; calls `on_repeat(hash)` each time a hash comes again.
  template <typename OnRepeat>
  void Fill(const std::uint64_t* hashes, std::size_t count, OnRepeat&& on_repeat) {
    std::size_t size = 64;
    while (size < 4 * count) size *= 2;
    if (keys_.size() < size) keys_.resize(size, 0);  // 0 marks a free slot: no hash is 0
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t hash = hashes[i];
      std::size_t slot = static_cast<std::size_t>(hash) & mask;
      while (keys_[slot] != 0 && keys_[slot] != hash) slot = (slot + 1) & mask;
      if (keys_[slot] == 0) {
        keys_[slot] = hash;
        used_.push_back(slot);
      } else {
        on_repeat(hash);
      }
    }
    // Free what was taken, rather than clearing the whole table for each partition.
    for (const std::size_t slot : used_) keys_[slot] = 0;
    used_.clear();
  }

 private:
  std::vector<std::uint64_t> keys_;
  std::vector<std::size_t> used_;
};

}  // namespace

TextDuplicates::TextDuplicates(bool keep_texts, std::size_t max_texts)
    : keep_texts_(keep_texts),
      // A kept text is numbered with 32 bits.
      max_texts_(keep_texts
                     ? std::min<std::size_t>(max_texts, std::numeric_limits<std::uint32_t>::max())
                     : max_texts) {}

TextDuplicates::~TextDuplicates() = default;

bool TextDuplicates::IsNewOnALineOfMany(std::uint64_t hash) {
  if (line_hashes_.size() < kShortLine) {
    if (std::find(line_hashes_.begin(), line_hashes_.end(), hash) != line_hashes_.end()) {
      return false;
    }
    line_hashes_.push_back(hash);
    return true;
  }
  if (line_hashes_.size() == kShortLine) {
    long_line_hashes_.clear();
    long_line_hashes_.insert(line_hashes_.begin(), line_hashes_.end());
    line_hashes_.push_back(0);  // marks the set as filled for this line
  }
  return long_line_hashes_.insert(hash).second;
}

void TextDuplicates::KeepText(std::string_view text, Place place) {
  const std::string_view kept = texts_.Keep(text);
  kept_.push_back({place, kept.data(), kept.size()});
}

std::size_t TextDuplicates::Find(std::vector<Group>* groups) {
  const std::size_t count = hashes_.size();
  if (count == 0) return 0;
  // Split the hashes by partition: count, then place each (with its number, when texts are
  // kept) in one block.
  std::array<std::size_t, kPartitionCount + 1> starts{};
  hashes_.ForEach([&](std::size_t, std::uint64_t hash) { ++starts[PartitionOf(hash) + 1]; });
  for (std::size_t p = 0; p < kPartitionCount; ++p) starts[p + 1] += starts[p];
  const LargeBlock hash_block(count * sizeof(std::uint64_t));
  const LargeBlock id_block(keep_texts_ ? count * sizeof(std::uint32_t) : 0);
  auto* const hashes = static_cast<std::uint64_t*>(hash_block.data());
  auto* const ids = static_cast<std::uint32_t*>(id_block.data());
  std::array<std::size_t, kPartitionCount> next{};
  std::copy(starts.begin(), starts.end() - 1, next.begin());
  hashes_.ForEach([&](std::size_t id, std::uint64_t hash) {
    const std::size_t at = next[PartitionOf(hash)]++;
    hashes[at] = hash;
    if (keep_texts_) ids[at] = static_cast<std::uint32_t>(id);
  });

  RepeatTable table;
  std::vector<std::uint64_t> repeats;  // a hash once for each time it came again
  std::vector<std::uint32_t> repeated_ids;
  for (std::size_t p = 0; p < kPartitionCount; ++p) {
    const std::size_t first_repeat = repeats.size();
    const std::size_t start = starts[p];
    const std::size_t end = starts[p + 1];
    table.Fill(hashes + start, end - start, [&](std::uint64_t hash) { repeats.push_back(hash); });
    if (!keep_texts_ || repeats.size() == first_repeat) continue;
    // Every text of a repeated hash, first of all those that came again.
    std::sort(repeats.begin() + static_cast<std::ptrdiff_t>(first_repeat), repeats.end());
    for (std::size_t i = start; i < end; ++i) {
      if (std::binary_search(repeats.begin() + static_cast<std::ptrdiff_t>(first_repeat),
                             repeats.end(), hashes[i])) {
        repeated_ids.push_back(ids[i]);
      }
    }
  }
  if (keep_texts_) {
    std::vector<Group> found = GroupsOfTexts(repeated_ids);
    std::size_t lines = 0;
    for (const Group& group : found) lines += group.places.size();
    if (groups != nullptr) *groups = std::move(found);
    return lines;
  }

  // Without texts, a hash is a text. Each line gave it once, so it is on one line more than it
  // came again; a text that came again only on its own line is on one.
  std::sort(repeats.begin(), repeats.end());
  std::sort(repeats_on_a_line_.begin(), repeats_on_a_line_.end());
  repeats_on_a_line_.erase(std::unique(repeats_on_a_line_.begin(), repeats_on_a_line_.end()),
                           repeats_on_a_line_.end());
  std::size_t lines = repeats.size();
  for (auto run = repeats.begin(); run != repeats.end();
       run = std::upper_bound(run, repeats.end(), *run)) {
    ++lines;
  }
  for (const std::uint64_t hash : repeats_on_a_line_) {
    lines += std::binary_search(repeats.begin(), repeats.end(), hash) ? 0 : 1;
  }
  return lines;
}

std::vector<TextDuplicates::Group> TextDuplicates::GroupsOfTexts(
    std::vector<std::uint32_t>& ids) const {
  // Texts of one hash are told apart by the text itself; within a text, ids keep the order of
  // the places.
  const auto text_of = [this](std::uint32_t id) {
    return std::string_view(kept_[id].text, kept_[id].length);
  };
  std::sort(ids.begin(), ids.end(), [&](std::uint32_t a, std::uint32_t b) {
    const std::string_view a_text = text_of(a);
    const std::string_view b_text = text_of(b);
    return a_text != b_text ? a_text < b_text : a < b;
  });
  std::vector<Group> groups;
  for (auto group = ids.begin(); group != ids.end();) {
    auto group_end = group + 1;
    while (group_end != ids.end() && text_of(*group_end) == text_of(*group)) ++group_end;
    if (group_end - group > 1) {
      Group found{std::string(text_of(*group)), static_cast<std::size_t>(group_end - group), {}};
      for (auto id = group; id != group_end; ++id) {
        const Place& place = kept_[*id].place;
        if (found.places.empty() || found.places.back() != place) found.places.push_back(place);
      }
      groups.push_back(std::move(found));
    }
    group = group_end;
  }
  // In the order of first places.
  std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    return a.places.front().list != b.places.front().list
               ? a.places.front().list < b.places.front().list
               : a.places.front().line < b.places.front().line;
  });
  return groups;
}

}  // namespace emoconv
