// SPDX-License-Identifier: MIT
#include "conversion/finding_list.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace emoconv {
namespace {

// Details are packed as numbers of 7 bits a byte, the low bits first, and texts as their
// length followed by their bytes: most numbers are 0 and most texts short, a byte or two each.

void PutNumber(std::uint64_t number, std::string& out) {
  // Every byte but the last has its high bit set; 300 is packed as 0xAC, 0x02.
  while (number >= 0x80) {
    out += static_cast<char>((number & 0x7F) | 0x80);
    number >>= 7;
  }
  out += static_cast<char>(number);
}

std::uint64_t TakeNumber(const char*& at) {
  std::uint64_t number = 0;
  // Reads until a byte below 0x80, with no bound on the buffer, so `at` must point at bytes that
  // PutNumber wrote.
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*at++);
    number |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if (byte < 0x80) return number;
  }
}

void PutText(std::string_view text, std::string& out) {
  PutNumber(text.size(), out);
  out += text;
}

// `at` is moved past the text's bytes, so the next detail is read from where this one ends.
std::string TakeText(const char*& at) {
  const auto size = static_cast<std::size_t>(TakeNumber(at));
  std::string text(at, size);
  at += size;
  return text;
}

// A finding with every detail zero or empty needs no bytes in details_ at all.
bool IsBare(const Finding& finding) {
  return finding.number == 0 && finding.text.empty() && finding.image.empty() &&
         finding.other_name.empty() && finding.first_list == 0 && finding.first_line == 0 &&
         finding.error == 0;
}

template <typename Number>
bool Fits(std::size_t value) {
  return value <= std::numeric_limits<Number>::max();
}

}  // namespace

// Bare, packed and whole findings each push exactly one entry, so the last index is the new
// finding's.
std::size_t FindingList::Add(const Finding& finding) {
  if (IsBare(finding)) {
    AddPacked(finding, 0, Form::kBare);
  } else {
    AddPacked(finding, Pack(finding), Form::kPacked);
  }
  return entries_.size() - 1;
}

void FindingList::AddSharing(const Finding& finding, std::size_t earlier) {
  // The entry is copied, not referred to, because the push_back in AddPacked may move entries_.
  const Entry shared = entries_[earlier];
  // A whole entry's `details` is an index into whole_ and cannot be shared, so the finding is
  // added on its own; a bare one stays bare.
  if (shared.form == Form::kWhole) {
    Add(finding);
  } else {
    AddPacked(finding, shared.details, shared.form);
  }
}

// The order written here must be the order operator[] reads back in.
std::size_t FindingList::Pack(const Finding& finding) {
  const std::size_t at = details_.size();
  PutNumber(finding.number, details_);
  PutText(finding.text, details_);
  PutText(finding.image, details_);
  PutText(finding.other_name, details_);
  PutNumber(finding.first_list, details_);
  PutNumber(finding.first_line, details_);
  // Going through uint32 keeps a negative errno to five bytes instead of ten, and operator[] turns
  // it back the same way.
  PutNumber(static_cast<std::uint32_t>(finding.error), details_);
  return at;
}

void FindingList::AddPacked(const Finding& finding, std::size_t details, Form form) {
  // A line beyond 32 bits, a list beyond 16 bits (list 70000, say) or a details offset beyond 32
  // bits does not fit an Entry, so the finding is kept whole.
  if (!Fits<std::uint32_t>(finding.line) || !Fits<std::uint16_t>(finding.list) ||
      !Fits<std::uint32_t>(details)) {
    AddWhole(finding);
    return;
  }
  entries_.push_back(Entry{static_cast<std::uint32_t>(finding.line),
                           static_cast<std::uint32_t>(details),
                           static_cast<std::uint16_t>(finding.list), finding.kind, form});
}

void FindingList::AddWhole(const Finding& finding) {
  // The entry's list and line stay 0; PlaceOf reads the true place from whole_.
  entries_.push_back(Entry{0, 0, 0, finding.kind, Form::kWhole});
  // An index past 32 bits would need more whole findings than memory holds.
  entries_.back().details = static_cast<std::uint32_t>(whole_.size());
  whole_.push_back(finding);
}

void FindingList::Merge(std::size_t first, std::size_t middle) {
  // inplace_merge is stable, which keeps each line's findings in order, the first part's before
  // the second's; comparing by PlaceOf sorts whole entries by their real place.
  std::inplace_merge(entries_.begin() + static_cast<std::ptrdiff_t>(first),
                     entries_.begin() + static_cast<std::ptrdiff_t>(middle), entries_.end(),
                     [this](const Entry& a, const Entry& b) { return PlaceOf(a) < PlaceOf(b); });
}

Finding FindingList::operator[](std::size_t index) const {
  const Entry& entry = entries_[index];
  // A whole finding comes back as a copy from whole_; the others are rebuilt from the entry and
  // details_.
  if (entry.form == Form::kWhole) return whole_[entry.details];
  Finding finding;
  finding.list = entry.list;
  finding.line = entry.line;
  finding.kind = entry.kind;
  if (entry.form == Form::kBare) return finding;
  const char* at = details_.data() + entry.details;
  finding.number = static_cast<std::size_t>(TakeNumber(at));
  finding.text = TakeText(at);
  finding.image = TakeText(at);
  finding.other_name = TakeText(at);
  finding.first_list = static_cast<std::size_t>(TakeNumber(at));
  finding.first_line = static_cast<std::size_t>(TakeNumber(at));
  finding.error = static_cast<int>(static_cast<std::uint32_t>(TakeNumber(at)));
  return finding;
}

std::pair<std::size_t, std::size_t> FindingList::FindingsOf(std::size_t list,
                                                            std::size_t line) const {
  // equal_range compares a Place with an Entry both ways round, so both operators are needed.
  struct ByPlace {
    const FindingList& findings;
    bool operator()(const Entry& entry, const Place& place) const {
      return findings.PlaceOf(entry) < place;
    }
    bool operator()(const Place& place, const Entry& entry) const {
      return place < findings.PlaceOf(entry);
    }
  };
  // The entries must already be in report order; a line without findings gives an empty range at
  // the place it would take.
  const auto [first, last] =
      std::equal_range(entries_.begin(), entries_.end(), Place{list, line}, ByPlace{*this});
  return {static_cast<std::size_t>(first - entries_.begin()),
          static_cast<std::size_t>(last - entries_.begin())};
}

FindingList::Place FindingList::PlaceOf(const Entry& entry) const {
  if (entry.form == Form::kWhole) {
    const Finding& finding = whole_[entry.details];
    return {finding.list, finding.line};
  }
  return {entry.list, entry.line};
}

}  // namespace emoconv
