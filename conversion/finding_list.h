// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "conversion/finding.h"

namespace emoconv {

/// Findings kept compactly, for a list whose every line may have some: a finding is its place
/// and kind in 12 bytes, and its details (texts, numbers) packed into one buffer of bytes, where
/// findings with the same details, such as the lines that define one repeated text, share one
/// copy. A finding comes back whole to be worded. Nothing is lost: a finding whose place does
/// not fit the compact form is kept whole.
class FindingList {
 public:
  /// Adds `finding` at the end; gives its index.
  std::size_t Add(const Finding& finding);
  /// Adds `finding` at the end, sharing the details of finding `earlier`, which must be the
  /// same as its own: all of it but its list, line and kind.
  void AddSharing(const Finding& finding, std::size_t earlier);

  /// Puts findings `first` to the end in report order (see ComesBefore), where `first` to
  /// `middle` and `middle` to the end are each in it already; findings of one line keep their
  /// order, the first part's before the second's.
  void Merge(std::size_t first, std::size_t middle);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  /// Finding `index`, whole again.
  Finding operator[](std::size_t index) const;

  /// The indices from `first` to before `last` of the findings of line `line` (from 1) of list
  /// `list`, the findings being in report order.
  std::pair<std::size_t, std::size_t> FindingsOf(std::size_t list, std::size_t line) const;

 private:
  enum class Form : std::uint8_t {
    kBare,    ///< nothing but its place and kind: every detail is empty
    kPacked,  ///< its details are packed in details_
    kWhole,   ///< kept whole in whole_
  };
  struct Entry {
    std::uint32_t line;
    std::uint32_t details;  ///< where its details begin in details_, or its index in whole_
    std::uint16_t list;
    FindingKind kind;
    Form form;
  };
  /// A finding's place, ordered as a report is (see ComesBefore).
  struct Place {
    std::size_t list;
    std::size_t line;
    bool operator<(const Place& other) const {
      return list != other.list ? list < other.list : line < other.line;
    }
  };

  /// Packs the details of `finding` at the end of details_; gives where they begin.
  std::size_t Pack(const Finding& finding);
  /// Adds `finding` in `form`, with its details at `details` of details_ when packed.
  void AddPacked(const Finding& finding, std::size_t details, Form form);
  void AddWhole(const Finding& finding);
  Place PlaceOf(const Entry& entry) const;

  std::vector<Entry> entries_;
  std::string details_;
  std::vector<Finding> whole_;
};

}  // namespace emoconv
