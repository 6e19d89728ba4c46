#include "text_duplicates.h"

#include <algorithm>
#include <array>

namespace emoconv {
namespace {

constexpr std::size_t kRoomTakenAtOnce = std::size_t{1} << 20;

constexpr int kLineBits = 40;

std::uint64_t PackPlace(const TextDuplicates::Place& place) {
  return (static_cast<std::uint64_t>(place.list) << kLineBits) | place.line;
}

TextDuplicates::Place UnpackPlace(std::uint64_t packed) {
  return {static_cast<std::size_t>(packed >> kLineBits),
          static_cast<std::size_t>(packed & ((std::uint64_t{1} << kLineBits) - 1))};
}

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
    : keep_texts_(keep_texts), max_texts_(max_texts) {
  // A bounded check takes its room at once: growing step by step would copy the array and
  // fault in fresh pages at every step. Untouched room costs no memory.
  if (max_texts_ <= kRoomTakenAtOnce) seen_.reserve(max_texts_);
}

void TextDuplicates::Add(std::string_view text, Place place) {
  if (seen_.size() >= max_texts_) {
    incomplete_ = true;
    return;
  }
  if (!keep_texts_) {
    seen_.push_back({Hash(text), PackPlace(place)});
    return;
  }
  seen_.push_back({Hash(text), places_.size()});
  places_.push_back(place);
  spans_.push_back({texts_.size(), text.size()});
  texts_.append(text);
}

TextDuplicates::Place TextDuplicates::PlaceOf(const Seen& seen) const {
  return keep_texts_ ? places_[seen.payload] : UnpackPlace(seen.payload);
}

std::string_view TextDuplicates::TextOf(const Seen& seen) const {
  if (!keep_texts_) return {};
  const Span& span = spans_[seen.payload];
  return std::string_view(texts_).substr(span.offset, span.length);
}

void TextDuplicates::SortByHash() {
  // By the high half of the hash: four counting passes of eight bits each, whose 256 outputs
  // stay in the cache, the counts of all four taken in one pass. The sort is stable, so equal
  // hashes keep the order of their places.
  std::array<std::array<std::size_t, 256>, 4> counts{};
  const auto digit = [](const Seen& seen, int pass) {
    return static_cast<std::size_t>((seen.hash >> (32 + 8 * pass)) & 0xFF);
  };
  for (const Seen& seen : seen_) {
    for (int pass = 0; pass < 4; ++pass) ++counts[pass][digit(seen, pass)];
  }
  std::vector<Seen> sorted(seen_.size());
  for (int pass = 0; pass < 4; ++pass) {
    std::size_t total = 0;
    for (std::size_t& count : counts[pass]) {
      const std::size_t here = count;
      count = total;
      total += here;
    }
    for (const Seen& seen : seen_) sorted[counts[pass][digit(seen, pass)]++] = seen;
    seen_.swap(sorted);
  }
}

std::vector<TextDuplicates::Group> TextDuplicates::Find() {
  SortByHash();
  std::vector<Group> groups;
  const auto same_high_half = [](const Seen& a, const Seen& b) {
    return (a.hash >> 32) == (b.hash >> 32);
  };
  for (auto run = seen_.begin(); run != seen_.end();) {
    auto run_end = run + 1;
    while (run_end != seen_.end() && same_high_half(*run, *run_end)) ++run_end;
    if (run_end - run > 1) {
      // Tell the texts of a run apart by the whole hash, then by the text itself where it is
      // kept; the stable sort keeps each group in the order of its places.
      std::stable_sort(run, run_end, [&](const Seen& a, const Seen& b) {
        return a.hash != b.hash ? a.hash < b.hash : TextOf(a) < TextOf(b);
      });
      for (auto group = run; group != run_end;) {
        auto group_end = group + 1;
        while (group_end != run_end && group_end->hash == group->hash &&
               TextOf(*group_end) == TextOf(*group)) {
          ++group_end;
        }
        if (group_end - group > 1) {
          Group found{std::string(TextOf(*group)), static_cast<std::size_t>(group_end - group), {}};
          for (auto seen = group; seen != group_end; ++seen) {
            const Place place = PlaceOf(*seen);
            if (found.places.empty() || !(found.places.back() == place)) {
              found.places.push_back(place);
            }
          }
          groups.push_back(std::move(found));
        }
        group = group_end;
      }
    }
    run = run_end;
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
