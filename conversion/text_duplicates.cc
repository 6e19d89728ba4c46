#include "text_duplicates.h"

#include <algorithm>
#include <array>

namespace emoconv {
namespace {

constexpr std::size_t kRoomTakenAtOnce = std::size_t{1} << 20;

// FNV-1a, then a final mix so that the low bits, which the sort looks at first, vary well.
std::uint64_t Hash(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdu;
  hash ^= hash >> 33;
  return hash;
}

}  // namespace

TextDuplicates::TextDuplicates(bool keep_texts, std::size_t max_texts)
    : keep_texts_(keep_texts), max_texts_(std::min<std::size_t>(max_texts, UINT32_MAX)) {
  // A bounded check takes its room at once: growing step by step would copy the arrays and
  // fault in fresh pages at every step. Untouched room costs no memory.
  if (max_texts_ <= kRoomTakenAtOnce) {
    keys_.reserve(max_texts_);
    hashes_.reserve(max_texts_);
    places_.reserve(max_texts_);
  }
}

void TextDuplicates::Add(std::string_view text, Place place) {
  if (keys_.size() >= max_texts_) {
    incomplete_ = true;
    return;
  }
  const std::uint64_t hash = Hash(text);
  keys_.push_back(
      {static_cast<std::uint32_t>(hash >> 32), static_cast<std::uint32_t>(keys_.size())});
  hashes_.push_back(hash);
  places_.push_back(place);
  if (keep_texts_) {
    spans_.push_back({texts_.size(), text.size()});
    texts_.append(text);
  }
}

std::string_view TextDuplicates::TextOf(std::uint32_t index) const {
  if (!keep_texts_) return {};
  return std::string_view(texts_).substr(spans_[index].offset, spans_[index].length);
}

void TextDuplicates::SortKeys() {
  // Four counting passes of eight bits each, whose 256 outputs stay in the cache; the
  // counts of all four are taken in one pass. The sort is stable, so equal keys keep the
  // order of their places.
  std::array<std::array<std::size_t, 256>, 4> counts{};
  for (const Key& key : keys_) {
    for (int pass = 0; pass < 4; ++pass) ++counts[pass][(key.hash_high >> (8 * pass)) & 0xFF];
  }
  std::vector<Key> sorted(keys_.size());
  for (int pass = 0; pass < 4; ++pass) {
    std::size_t total = 0;
    for (std::size_t& count : counts[pass]) {
      const std::size_t here = count;
      count = total;
      total += here;
    }
    for (const Key& key : keys_) sorted[counts[pass][(key.hash_high >> (8 * pass)) & 0xFF]++] = key;
    keys_.swap(sorted);
  }
}

std::vector<TextDuplicates::Group> TextDuplicates::Find() {
  SortKeys();
  std::vector<Group> groups;
  std::vector<std::uint32_t> run;
  for (std::size_t at = 0; at < keys_.size();) {
    std::size_t end = at + 1;
    while (end < keys_.size() && keys_[end].hash_high == keys_[at].hash_high) ++end;
    if (end - at > 1) {
      // A run shares half a hash: tell its texts apart by the whole hash, then by the text
      // itself where it is kept; within a group, indexes stay in the order of the places.
      run.clear();
      for (std::size_t k = at; k < end; ++k) run.push_back(keys_[k].index);
      std::stable_sort(run.begin(), run.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (hashes_[a] != hashes_[b]) return hashes_[a] < hashes_[b];
        return TextOf(a) < TextOf(b);
      });
      for (std::size_t g = 0; g < run.size();) {
        std::size_t g_end = g + 1;
        while (g_end < run.size() && hashes_[run[g_end]] == hashes_[run[g]] &&
               TextOf(run[g_end]) == TextOf(run[g])) {
          ++g_end;
        }
        if (g_end - g > 1) {
          Group group{std::string(TextOf(run[g])), g_end - g, {}};
          for (std::size_t k = g; k < g_end; ++k) {
            const Place& place = places_[run[k]];
            if (group.places.empty() || !(group.places.back() == place)) {
              group.places.push_back(place);
            }
          }
          groups.push_back(std::move(group));
        }
        g = g_end;
      }
    }
    at = end;
  }
  // In the order of first places, which is the order of first indexes.
  std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    return a.places.front().list != b.places.front().list
               ? a.places.front().list < b.places.front().list
               : a.places.front().line < b.places.front().line;
  });
  return groups;
}

}  // namespace emoconv
