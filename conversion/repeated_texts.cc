// SPDX-License-Identifier: MIT
#include "conversion/repeated_texts.h"

#include <boost/sort/pdqsort/pdqsort.hpp>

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

RepeatedTextCounter::RepeatedTextCounter(std::size_t max_texts, std::size_t run_size)
    : max_texts_(max_texts), run_size_(std::max<std::size_t>(run_size, 1)) {}

void RepeatedTextCounter::SortByFingerprint(std::vector<Definition>::iterator begin,
                                            std::vector<Definition>::iterator end) {
  boost::sort::pdqsort_branchless(begin, end, ByFingerprint());
}

void RepeatedTextCounter::Add(std::string_view text, std::uint64_t line) {
  if (line != line_) {
    EndLine();
    line_ = line;
    line_begin_ = run_.size();
  }
  if (run_.capacity() == 0) run_.reserve(run_size_);
  run_.push_back(Definition{TextFingerprint(text), line});
  if (run_.size() == run_size_) MergeRun();
}

void RepeatedTextCounter::Finish() { MergeRun(); }

void RepeatedTextCounter::EndLine() {
  // A text defined more than once on its line stays once, marked: a sorted run then needs no
  // order among the definitions of one text.
  const auto begin = run_.begin() + static_cast<std::ptrdiff_t>(line_begin_);
  if (run_.end() - begin < 2) return;
  SortByFingerprint(begin, run_.end());
  auto kept = begin;
  for (auto at = begin + 1; at != run_.end(); ++at) {
    if (at->fingerprint == kept->fingerprint) {
      kept->line |= kRepeated;
    } else {
      *++kept = *at;
    }
  }
  run_.erase(kept + 1, run_.end());
}

void RepeatedTextCounter::MergeRun() {
  EndLine();
  SortByFingerprint(run_.begin(), run_.end());
  const std::optional<Arrival> last_to_take = LastNewTextThatFits();
  auto known = table_.begin();
  auto taken_end = run_.begin();  // the new texts taken, gathered at the front of the run
  for (auto at = run_.begin(); at != run_.end();) {
    const RunText text = NextRunText(at);
    if (FindInTable(known, text.fingerprint)) {
      // A line split between two runs may define the text in both.
      const std::uint64_t last_line = known->line & ~kRepeated;
      if ((known->line & kRepeated) == 0) ++count_;  // its first line becomes a finding
      count_ += text.lines - (text.first_line == last_line ? 1 : 0);
      known->line = text.last_line | kRepeated;
    } else if (last_to_take && Arrival{text.first_line, text.fingerprint} <= *last_to_take) {
      if (text.repeated) count_ += text.lines;
      *taken_end++ = Definition{text.fingerprint, text.last_line | (text.repeated ? kRepeated : 0)};
    } else {
      incomplete_ = true;
    }
  }
  // The table's whole room is reserved once, so it never moves; the texts taken are merged in
  // from its end, into room that is free, so that no entry moves twice.
  table_.reserve(max_texts_);
  std::size_t from_table = table_.size();
  std::size_t from_run = static_cast<std::size_t>(taken_end - run_.begin());
  table_.resize(from_table + from_run);
  for (std::size_t out = table_.size(); from_run > 0;) {
    const bool table_first = from_table > 0 && table_[from_table - 1].fingerprint >
                                                   run_[from_run - 1].fingerprint;
    table_[--out] = table_first ? table_[--from_table] : run_[--from_run];
  }
  run_.clear();
  line_begin_ = 0;
}

RepeatedTextCounter::RunText RepeatedTextCounter::NextRunText(
    std::vector<Definition>::iterator& at) const {
  RunText text;
  text.fingerprint = at->fingerprint;
  text.first_line = at->line & ~kRepeated;
  for (; at != run_.end() && at->fingerprint == text.fingerprint; ++at) {
    const std::uint64_t line = at->line & ~kRepeated;
    text.first_line = std::min(text.first_line, line);
    text.last_line = std::max(text.last_line, line);
    text.repeated = text.repeated || (at->line & kRepeated) != 0;
    ++text.lines;
  }
  text.repeated = text.repeated || text.lines > 1;
  return text;
}

bool RepeatedTextCounter::FindInTable(std::vector<Definition>::iterator& known,
                                      std::uint64_t fingerprint) {
  while (known != table_.end() && known->fingerprint < fingerprint) ++known;
  return known != table_.end() && known->fingerprint == fingerprint;
}

std::optional<RepeatedTextCounter::Arrival> RepeatedTextCounter::LastNewTextThatFits() {
  constexpr std::uint64_t kLast = ~std::uint64_t{0};
  const std::size_t room = max_texts_ - table_.size();
  if (run_.size() <= room) return Arrival{kLast, kLast};
  if (room == 0) return std::nullopt;
  std::vector<Arrival> arrivals;  // of the texts that the table lacks
  auto known = table_.begin();
  for (auto at = run_.begin(); at != run_.end();) {
    const RunText text = NextRunText(at);
    if (!FindInTable(known, text.fingerprint)) {
      arrivals.emplace_back(text.first_line, text.fingerprint);
    }
  }
  if (arrivals.size() <= room) return Arrival{kLast, kLast};
  const auto last = arrivals.begin() + static_cast<std::ptrdiff_t>(room) - 1;
  std::nth_element(arrivals.begin(), last, arrivals.end());
  return *last;
}

}  // namespace emoconv
