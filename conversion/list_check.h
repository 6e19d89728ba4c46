// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/definition_line.h"
#include "conversion/finding.h"
#include "conversion/finding_list.h"
#include "conversion/image_folder.h"
#include "conversion/repeated_texts.h"
#include "conversion/utf8.h"

namespace emoconv {

/// Finds the doubtful lines of one or more definition lists, from each line and what the
/// conversion read it as. It changes nothing that the conversion writes.
class ListChecker {
 public:
  enum class Mode {
    kReport,  ///< every finding is kept, for a report; memory grows with the list
    kCount,   ///< findings are only counted, in memory of a fixed bound
  };

  /// How many different emoticon texts a count remembers for the repeat check: a sorted table
  /// of 16 bytes a text (14 MB), beside a run of 2 MiB being sorted, so that a conversion,
  /// which starts at about 8 MiB with its picture readers, stays far under 64 MiB.
  static constexpr std::size_t kCountedTextLimit = 900'000;

  explicit ListChecker(Mode mode = Mode::kReport,
                       std::size_t counted_text_limit = kCountedTextLimit);

  /// Starts a further list: lines are numbered from 1 again. `images` (may be null: no image
  /// check) must outlive the list's lines.
  void BeginList(std::size_t list, const ImageFolder* images);

  /// Checks the next line, given without its line end, with what the conversion read it as.
  void Check(std::string_view line, const DefinitionLine& read);

  /// Ends the check; gives every finding, ordered by list and line (none when counting).
  std::vector<Finding> Finish();
  /// Ends the check as `Finish` does, the findings kept compactly.
  FindingList FinishList();

  /// How many findings there are; repeated texts count once `Finish` has run.
  std::size_t finding_count() const { return finding_count_; }

  /// Whether a count left some texts out of the repeat check, past its limit.
  bool repeat_check_incomplete() const { return counter_.incomplete(); }

 private:
  void EndList();
  void CheckEncoding(std::string_view line, const DefinitionLine& read);
  void CheckFields(std::string_view line, const DefinitionLine& read);
  void CheckTexts(const DefinitionLine& read);
  void CheckImage(std::string_view image);
  /// A finding of the line being checked, to be filled in and added.
  Finding Found(FindingKind kind) const;
  /// Counts `finding`, and keeps it for the report.
  void Add(const Finding& finding);
  /// Adds a finding of the line being checked with nothing but `number`, if any.
  void Add(FindingKind kind, std::size_t number = 0);

  Mode mode_;
  std::size_t list_ = 0;
  std::size_t line_ = 0;
  std::uint64_t line_in_all_lists_ = 0;
  const ImageFolder* images_ = nullptr;
  Utf8Shape utf8_ = Utf8Shape::kAscii;  ///< of the list's lines so far
  std::size_t first_utf8_line_ = 0;     ///< the list's first line beyond ASCII, 0 for none
  bool byte_order_mark_ = false;        ///< whether the list's first line begins with one

  FindingList findings_;
  std::size_t finding_count_ = 0;
  std::string cleaned_;  ///< the text or image name being checked, less its quotes

  RepeatedTexts repeats_;
  RepeatedTextCounter counter_;
};

}  // namespace emoconv
