// SPDX-License-Identifier: MIT
#include "conversion/repeated_texts.h"

#include <algorithm>
#include <limits>
#include <new>

namespace emoconv {

std::string_view RepeatedTexts::Texts::operator[](std::size_t index) const {
  const std::size_t end = index + 1 < starts.size() ? starts[index + 1] : bytes.size();
  return std::string_view(bytes).substr(starts[index], end - starts[index]);
}

std::size_t RepeatedTexts::KeyHash::operator()(std::string_view text) const {
  // The table tells keys apart by the lowest 7 bits and finds their slot by the bits above:
  // 32 bits spread up to 2^25 slots evenly, beyond which texts only share slots more often.
  return static_cast<std::uint32_t>(TextFingerprint(text));
}

RepeatedTexts::RepeatedTexts()
    : texts_(std::make_unique<Texts>()), index_(0, KeyHash(), KeyEqual{texts_.get()}) {}

void RepeatedTexts::Add(std::string_view text, Place place) {
  bool added = false;
  const auto found = index_.lazy_emplace(text, [&](const auto& make) {
    // An index past 32 bits would take texts_ alone beyond 100 GB.
    if (texts_->starts.size() > std::numeric_limits<std::uint32_t>::max()) {
      throw std::bad_alloc();
    }
    added = true;
    make(Key{static_cast<std::uint32_t>(texts_->starts.size()),
             static_cast<std::uint32_t>(KeyHash()(text))});
  });
  if (added) {
    texts_->starts.push_back(texts_->bytes.size());
    texts_->bytes += text;
    texts_->firsts.push_back(place);
    return;
  }
  const std::uint32_t index = found->text;
  const auto [repeat, first_repeat] = repeats_.try_emplace(index);
  Repeat& entry = repeat->second;
  if (first_repeat) entry.last = texts_->firsts[index];
  ++entry.times;
  if (entry.last != place) {
    later_.push_back(LaterDefinition{place, index});
    entry.last = place;
  }
}

std::size_t RepeatedTexts::AppendFindings(FindingList& findings) const {
  const std::size_t before = findings.size();
  const auto finding_at = [&](Place place, std::uint32_t index) {
    Finding finding;
    finding.list = place.list;
    finding.line = place.line;
    finding.kind = FindingKind::kRepeatedText;
    finding.number = repeats_.at(index).times;
    finding.text = std::string((*texts_)[index]);
    finding.first_list = texts_->firsts[index].list;
    finding.first_line = texts_->firsts[index].line;
    return finding;
  };
  // Texts are numbered in the order of their first definitions, and later definitions come in
  // the order of their lines: two runs in report order, merged into one.
  std::vector<std::uint32_t> repeated;
  repeated.reserve(repeats_.size());
  for (const auto& [index, repeat] : repeats_) repeated.push_back(index);
  std::sort(repeated.begin(), repeated.end());
  absl::flat_hash_map<std::uint32_t, std::size_t> first_finding;  // text -> its first finding
  for (const std::uint32_t index : repeated) {
    first_finding[index] = findings.Add(finding_at(texts_->firsts[index], index));
  }
  const std::size_t firsts_end = findings.size();
  for (const LaterDefinition& later : later_) {
    findings.AddSharing(finding_at(later.place, later.text), first_finding.at(later.text));
  }
  findings.Merge(before, firsts_end);
  return findings.size() - before;
}

void RepeatedTextCounter::Add(std::string_view text, std::uint64_t line) {
  const std::uint64_t fingerprint = TextFingerprint(text);
  std::uint64_t* last = nullptr;
  if (last_line_.size() < max_texts_) {
    const auto [entry, added] = last_line_.try_emplace(fingerprint, line);
    if (added) return;
    last = &entry->second;
  } else {
    const auto found = last_line_.find(fingerprint);
    if (found == last_line_.end()) {
      incomplete_ = true;
      return;
    }
    last = &found->second;
  }
  if ((*last & kRepeated) == 0) ++count_;  // its first line becomes a finding
  if ((*last & ~kRepeated) != line) ++count_;
  *last = line | kRepeated;
}

}  // namespace emoconv
