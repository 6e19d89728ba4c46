// SPDX-License-Identifier: MIT
#include "conversion/repeated_texts.h"

#include <algorithm>

namespace emoconv {

void RepeatedTexts::Add(std::string_view text, Place place) {
  const auto found = index_.find(text);
  if (found == index_.end()) {
    index_.emplace(text, texts_.size());
    texts_.push_back(Text{place, place, 1});
    return;
  }
  Text& entry = texts_[found->second];
  ++entry.times;
  if (entry.last != place) {
    later_.push_back(LaterDefinition{place, found->second});
    entry.last = place;
  }
}

std::size_t RepeatedTexts::AppendFindings(FindingList& findings) const {
  std::vector<const std::string*> text_of(texts_.size());
  for (const auto& [text, index] : index_) text_of[index] = &text;
  const std::size_t before = findings.size();
  const auto finding_at = [&](Place place, std::size_t index) {
    const Text& entry = texts_[index];
    Finding finding;
    finding.list = place.list;
    finding.line = place.line;
    finding.kind = FindingKind::kRepeatedText;
    finding.number = entry.times;
    finding.text = *text_of[index];
    finding.first_list = entry.first.list;
    finding.first_line = entry.first.line;
    return finding;
  };
  // Texts are numbered in the order of their first definitions, and later definitions come in
  // the order of their lines: two runs in report order, merged into one.
  absl::flat_hash_map<std::size_t, std::size_t> first_finding;  // text -> its first finding
  for (std::size_t index = 0; index < texts_.size(); ++index) {
    if (texts_[index].times > 1) {
      first_finding[index] = findings.Add(finding_at(texts_[index].first, index));
    }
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
