// SPDX-License-Identifier: MIT
#include "conversion/repeated_texts.h"

#include <algorithm>
#include <boost/sort/pdqsort/pdqsort.hpp>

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

std::size_t RepeatedTexts::AppendFindings(std::vector<Finding>& findings) const {
  std::vector<const std::string*> text_of(texts_.size());
  for (const auto& [text, index] : index_) text_of[index] = &text;
  const std::size_t before = findings.size();
  const auto append = [&](Place place, std::size_t index) {
    const Text& entry = texts_[index];
    Finding finding;
    finding.list = place.list;
    finding.line = place.line;
    finding.kind = FindingKind::kRepeatedText;
    finding.number = entry.times;
    finding.text = *text_of[index];
    finding.first_list = entry.first.list;
    finding.first_line = entry.first.line;
    findings.push_back(std::move(finding));
  };
  // Texts are numbered in the order of their first definitions, and later definitions come in
  // the order of their lines: two runs in report order, merged into one.
  for (std::size_t index = 0; index < texts_.size(); ++index) {
    if (texts_[index].times > 1) append(texts_[index].first, index);
  }
  const std::size_t firsts_end = findings.size();
  for (const LaterDefinition& later : later_) append(later.place, later.text);
  const auto begin = findings.begin();
  std::inplace_merge(begin + static_cast<std::ptrdiff_t>(before),
                     begin + static_cast<std::ptrdiff_t>(firsts_end), findings.end(), ComesBefore);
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

inline RepeatedTextCounter::RunText RepeatedTextCounter::NextRunText(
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

inline bool RepeatedTextCounter::FindInTable(std::vector<Definition>::iterator& known,
                                             std::uint64_t fingerprint) {
  while (known != table_.end() && known->fingerprint < fingerprint) ++known;
  return known != table_.end() && known->fingerprint == fingerprint;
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
    const bool table_first =
        from_table > 0 && table_[from_table - 1].fingerprint > run_[from_run - 1].fingerprint;
    table_[--out] = table_first ? table_[--from_table] : run_[--from_run];
  }
  run_.clear();
  line_begin_ = 0;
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
