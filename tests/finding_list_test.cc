// SPDX-License-Identifier: MIT
#include "conversion/finding_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace emoconv {

// Found by argument lookup, so in the namespace of Finding; static, so that it is this file's.
static bool operator==(const Finding& a, const Finding& b) {
  return a.list == b.list && a.line == b.line && a.kind == b.kind && a.number == b.number &&
         a.text == b.text && a.image == b.image && a.other_name == b.other_name &&
         a.first_list == b.first_list && a.first_line == b.first_line && a.error == b.error;
}

static void PrintTo(const Finding& f, std::ostream* out) {
  *out << "{list " << f.list << ", line " << f.line << ", kind " << static_cast<int>(f.kind)
       << ", number " << f.number << ", text \"" << f.text << "\", image \"" << f.image
       << "\", other \"" << f.other_name << "\", first " << f.first_list << ":" << f.first_line
       << ", error " << f.error << "}";
}

namespace {

Finding At(std::size_t list, std::size_t line, FindingKind kind) {
  Finding finding;
  finding.list = list;
  finding.line = line;
  finding.kind = kind;
  return finding;
}

constexpr std::size_t kBeyond32Bits = std::size_t{1} << 40;

// Every field comes back as it went in, whether the finding is kept compactly or, where a
// number does not fit the compact form, whole.
TEST(FindingList, EveryFindingComesBackWhole) {
  std::vector<Finding> findings;
  findings.push_back(At(0, 1, FindingKind::kUnclosedGroup));  // nothing but its place
  Finding missing = At(0, 2, FindingKind::kMissingImage);
  missing.image = "Smile.gif";
  missing.other_name = "smile.gif";
  findings.push_back(missing);
  Finding unreadable = At(0, 2, FindingKind::kUnreadableImage);
  unreadable.image = std::string("a\0b.gif", 7);  // a NUL is a byte like any other
  unreadable.text = "Permission denied";
  unreadable.error = 13;
  findings.push_back(unreadable);
  Finding negative_error = unreadable;
  negative_error.line = 3;
  negative_error.error = -1;
  findings.push_back(negative_error);
  Finding repeated = At(2, 70000, FindingKind::kRepeatedText);
  repeated.number = kBeyond32Bits;
  repeated.text = std::string(100000, 'x');  // a length of three bytes
  repeated.first_list = 1;
  repeated.first_line = kBeyond32Bits;
  findings.push_back(repeated);
  Finding control =
      At(65535, std::numeric_limits<std::uint32_t>::max(), FindingKind::kControlCharacter);
  control.number = 0x1B;
  control.text = "\x1B[2J";
  findings.push_back(control);
  findings.push_back(At(65536, 1, FindingKind::kEmptyImageName));          // list too large
  findings.push_back(At(70000, kBeyond32Bits, FindingKind::kEmptyTexts));  // line too large
  findings.back().number = 2;

  FindingList list;
  for (const Finding& finding : findings) list.Add(finding);
  ASSERT_EQ(list.size(), findings.size());
  for (std::size_t i = 0; i < findings.size(); ++i) EXPECT_EQ(list[i], findings[i]) << i;
}

// The lines that define one text share its details, each with its own place and kind.
TEST(FindingList, SharedDetailsComeBackWithEachPlace) {
  Finding first = At(0, 1, FindingKind::kRepeatedText);
  first.number = 3;
  first.text = ":)";
  first.first_line = 1;
  FindingList list;
  const std::size_t shared = list.Add(first);
  list.Add(At(0, 2, FindingKind::kEmptyImageName));
  Finding later = first;
  later.line = 4;
  list.AddSharing(later, shared);
  later.line = kBeyond32Bits;  // kept whole: it shares nothing, and loses nothing
  list.AddSharing(later, shared);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], first);
  EXPECT_EQ(list[1], At(0, 2, FindingKind::kEmptyImageName));
  later.line = 4;
  EXPECT_EQ(list[2], later);
  later.line = kBeyond32Bits;
  EXPECT_EQ(list[3], later);
  // A finding that shares with one kept whole is as whole.
  Finding whole = At(0, kBeyond32Bits + 1, FindingKind::kRepeatedText);
  whole.text = "big";
  const std::size_t whole_at = list.Add(whole);
  whole.line = 9;
  list.AddSharing(whole, whole_at);
  EXPECT_EQ(list[whole_at + 1], whole);
}

// Merging keeps report order, and findings of one line in the order they came, the first
// run's before the second's; a line's findings are found by their place, also when some are
// kept whole.
TEST(FindingList, MergedInReportOrderAndFoundByLine) {
  FindingList list;
  list.Add(At(0, 1, FindingKind::kEmptyImageName));
  list.Add(At(0, 3, FindingKind::kUnclosedGroup));
  list.Add(At(0, kBeyond32Bits, FindingKind::kUnclosedGroup));
  list.Add(At(1, 2, FindingKind::kUnclosedGroup));
  list.Add(At(0, 3, FindingKind::kRepeatedText));
  list.Add(At(0, kBeyond32Bits, FindingKind::kRepeatedText));
  list.Add(At(1, 1, FindingKind::kRepeatedText));
  list.Merge(0, 4);
  const std::vector<std::pair<std::size_t, std::size_t>> places = {
      {0, 1}, {0, 3}, {0, 3}, {0, kBeyond32Bits}, {0, kBeyond32Bits}, {1, 1}, {1, 2}};
  ASSERT_EQ(list.size(), places.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(list[i].list, places[i].first) << i;
    EXPECT_EQ(list[i].line, places[i].second) << i;
  }
  EXPECT_EQ(list[1].kind, FindingKind::kUnclosedGroup);
  EXPECT_EQ(list[2].kind, FindingKind::kRepeatedText);

  using Range = std::pair<std::size_t, std::size_t>;
  EXPECT_EQ(list.FindingsOf(0, 3), Range(1, 3));
  EXPECT_EQ(list.FindingsOf(0, kBeyond32Bits), Range(3, 5));
  EXPECT_EQ(list.FindingsOf(1, 1), Range(5, 6));
  EXPECT_EQ(list.FindingsOf(0, 2), Range(1, 1));
  EXPECT_EQ(list.FindingsOf(2, 1), Range(7, 7));
}

}  // namespace
}  // namespace emoconv
