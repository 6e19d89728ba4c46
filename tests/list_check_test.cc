#include "list_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "emoticon_converter.h"
#include "output_lines.h"
#include "text_lines.h"

namespace emoconv {
namespace {

using Lines = std::vector<std::string>;

/// Converts and checks the lines as a conversion does, one list.
std::vector<Finding> CheckList(const Lines& lines, const ImageFolder* folder = nullptr,
                               bool keep_messages = true, std::size_t* count = nullptr) {
  ListChecker checker(keep_messages);
  checker.BeginList(0, folder);
  OutputLines records;
  LineConverter converter("-1", records);
  for (const std::string& line : lines) checker.ConvertAndCheck(line, converter);
  std::vector<Finding> findings = checker.Finish();
  if (count != nullptr) *count = checker.finding_count();
  return findings;
}

struct DoubtfulLine {
  const char* name;
  std::string line;
  std::vector<FindingKind> kinds;
  std::string message_part;  // found in the first finding's message
};

void PrintTo(const DoubtfulLine& row, std::ostream* out) { *out << row.name; }

class DoubtfulLineTable : public testing::TestWithParam<DoubtfulLine> {};

TEST_P(DoubtfulLineTable, GivesItsFindings) {
  const std::vector<Finding> findings = CheckList({"\"ok\",\"ok.gif\"", GetParam().line});
  std::vector<FindingKind> kinds;
  for (const Finding& finding : findings) {
    EXPECT_EQ(finding.line, 2u);
    kinds.push_back(finding.kind);
  }
  EXPECT_EQ(kinds, GetParam().kinds);
  ASSERT_FALSE(findings.empty());
  EXPECT_NE(findings[0].message.find(GetParam().message_part), std::string::npos)
      << findings[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DoubtfulLineTable,
    testing::Values(
        DoubtfulLine{"group_never_closes",
                     "(\"a\",\"b\",\"x.gif\"",
                     {FindingKind::kUnclosedGroup},
                     "never closes"},
        DoubtfulLine{
            "group_without_comma", "(\"a\")", {FindingKind::kGroupWithoutComma}, "no record"},
        DoubtfulLine{"quoted_text_cut_at_a_comma",
                     "\"a,b\",\"x.gif\"",
                     {FindingKind::kQuoteCutAtComma, FindingKind::kPlainLineExtraFields},
                     "field 1 has an odd number of double quotes"},
        DoubtfulLine{"odd_field_past_the_first_eight_bytes",
                     "\"abcdefghij\",\"klm\"no\",\"x.gif\"",
                     {FindingKind::kQuoteCutAtComma, FindingKind::kPlainLineExtraFields},
                     "field 2 has"},
        DoubtfulLine{"long_group_never_closes",
                     "(\"abcdefgh\",\"ijklmnop\",\"qrstuvwx\",\"x.gif\"",
                     {FindingKind::kUnclosedGroup},
                     "never closes"},
        DoubtfulLine{"quoted_text_cut_in_a_group",
                     "(\"a\",\"b,c\"),\"x.gif\"",
                     {FindingKind::kQuoteCutAtComma},
                     "field 2"},
        DoubtfulLine{"odd_quotes_in_a_field_after_the_group",
                     "(\"a\"),\"b\"c\",\"x.gif\"",
                     {FindingKind::kQuoteCutAtComma},
                     "field 2"},
        DoubtfulLine{"odd_quotes_in_the_image_name",
                     "\"a\",\"x.gif",
                     {FindingKind::kQuoteCutAtComma},
                     "field 2"},
        DoubtfulLine{"odd_quotes_beside_a_dropped_tilde",
                     "(\"~a\"b\"),\"x.gif\"",
                     {FindingKind::kQuoteCutAtComma},
                     "field 1"},
        DoubtfulLine{"blank_before_the_group",
                     " (\"a\"),\"x.gif\"",
                     {FindingKind::kParenthesisNotFirst},
                     "converts as a plain line"},
        DoubtfulLine{"byte_order_mark_before_the_group",
                     "\xEF\xBB\xBF(\"a\",\"b\"),\"x.gif\"",
                     {FindingKind::kParenthesisNotFirst, FindingKind::kPlainLineExtraFields},
                     "converts as a plain line"},
        DoubtfulLine{"plain_line_with_three_fields",
                     "\"a\",\"b\",\"x.gif\"",
                     {FindingKind::kPlainLineExtraFields},
                     "3 fields"},
        DoubtfulLine{"plain_line_without_comma",
                     "\"a\"",
                     {FindingKind::kPlainLineWithoutComma},
                     "both the emoticon text and the image"},
        DoubtfulLine{"empty_text", "\"\",\"x.gif\"", {FindingKind::kEmptyText}, "empty"},
        DoubtfulLine{
            "empty_text_in_a_group", "(\"a\",\"\"),\"x.gif\"", {FindingKind::kEmptyText}, "empty"}),
    [](const testing::TestParamInfo<DoubtfulLine>& info) { return info.param.name; });

TEST(ListCheck, WellFormedListGivesNoFinding) {
  std::ifstream file(EMOCONV_EXAMPLES_DIR "/emotki.txt", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  const std::string sample = bytes.str();
  Lines lines;
  for (std::string_view line : SplitIntoLines(sample)) lines.emplace_back(line);
  // Parentheses inside texts, groups with one and two file fields, an empty line.
  lines.push_back("\":-(\",\"smutny2.gif\"");
  lines.push_back("(\"(:\",\"):\"),\"a.bmp\",\"a.gif\"");
  lines.push_back("(\"abcdefgh\",\"ijklmno\"),\"long.bmp\",\"long.gif\"");
  for (const Finding& finding : CheckList(lines))
    ADD_FAILURE() << finding.line << ": " << finding.message;
}

TEST(ListCheck, TextDefinedTwiceNamesEveryLine) {
  const std::vector<Finding> findings =
      CheckList({"\":)\",\"a.gif\"", "\":-)\",\"b.gif\"", "(\"x\",\":)\"),\"c.gif\""});
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].line, 1u);
  EXPECT_EQ(findings[1].line, 3u);
  for (const Finding& finding : findings) {
    EXPECT_EQ(finding.kind, FindingKind::kDuplicateText);
    EXPECT_EQ(finding.message, "emoticon text \":)\" is defined 2 times, on lines 1, 3");
  }
}

TEST(ListCheck, TextTwiceInOneGroup) {
  const std::vector<Finding> findings = CheckList({"(\"a\",\"a\"),\"x.gif\""});
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].message, "emoticon text \"a\" is defined 2 times, on line 1");
}

TEST(ListCheck, ImagesMissingFromTheFolder) {
  const ImageFolder folder({"smile.gif", "Sad.GIF"});
  const std::vector<Finding> findings =
      CheckList({"\":)\",\"smile.gif\"", "\":(\",\"sad.gif\"", "(\";)\"),\"wink.gif\""}, &folder);
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].line, 2u);
  EXPECT_EQ(findings[0].message,
            "image file \"sad.gif\" is not in the list's folder; \"Sad.GIF\" differs from it in "
            "letter case only");
  EXPECT_EQ(findings[1].line, 3u);
  EXPECT_EQ(findings[1].message, "image file \"wink.gif\" is not in the list's folder");
}

TEST(ImageFolder, FindsEachOfManyNamesExactly) {
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) names.push_back("img" + std::to_string(i) + ".gif");
  names.push_back("img5.gif");  // listed twice
  const ImageFolder folder(names);
  for (const std::string& name : names) EXPECT_TRUE(folder.Holds(name)) << name;
  for (const char* name : {"img1000.gif", "IMG5.gif", "img5.gi", "", "img5.gif "}) {
    EXPECT_FALSE(folder.Holds(name)) << name;
  }
  EXPECT_EQ(folder.NameInOtherCase("IMG5.GIF"), "img5.gif");
}

TEST(ListCheck, CountingAloneGivesTheSameCount) {
  const Lines lines = {"(\"a\")", "\"a\",\"a.gif\"",        "\"a\",\"b\",\"a.gif\"", "abc",
                       "",        "(\"i\",\"i\"),\"i.gif\""};
  std::size_t full = 0;
  std::size_t counted = 0;
  EXPECT_EQ(CheckList(lines, nullptr, true, &full).size(), full);
  EXPECT_TRUE(CheckList(lines, nullptr, false, &counted).empty());
  EXPECT_EQ(counted, full);
  EXPECT_EQ(full, 6u);  // no comma; extra fields; "abc" without comma; "a" twice; "i" twice
}

TEST(ListCheck, LinesCountAgainInEveryList) {
  ListChecker checker;
  OutputLines records;
  LineConverter converter("", records);
  for (std::size_t list = 0; list < 2; ++list) {
    checker.BeginList(list, nullptr);
    for (const char* line : {"\"a\",\"a.gif\"", "abc"}) checker.ConvertAndCheck(line, converter);
  }
  const std::vector<Finding> findings = checker.Finish();
  ASSERT_EQ(findings.size(), 6u);
  EXPECT_EQ(findings[0].list, 0u);
  EXPECT_EQ(findings[0].line, 1u);
  EXPECT_EQ(findings[0].kind, FindingKind::kDuplicateText);
  EXPECT_EQ(findings[0].message, "emoticon text \"a\" is defined 2 times");
  EXPECT_EQ(findings[5].list, 1u);
  EXPECT_EQ(findings[5].line, 2u);
}

}  // namespace
}  // namespace emoconv
