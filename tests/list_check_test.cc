#include "conversion/list_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/emoticon_converter.h"
#include "conversion/output_lines.h"
#include "conversion/text_lines.h"

namespace emoconv {
namespace {

using Lines = std::vector<std::string>;

/// Converts and checks the lines as a conversion does, one list.
std::vector<Finding> CheckList(const Lines& lines, const ImageFolder* folder = nullptr,
                               ListChecker::Mode mode = ListChecker::Mode::kReport,
                               std::size_t* count = nullptr) {
  ListChecker checker(mode);
  checker.BeginList(0, folder);
  OutputLines records;
  LineConverter converter("-1", records);
  for (const std::string& line : lines) checker.Check(line, converter.Convert(line));
  std::vector<Finding> findings = checker.Finish();
  if (count != nullptr) *count = checker.finding_count();
  return findings;
}

struct DoubtfulLine {
  const char* name;
  std::string line;
  std::vector<FindingKind> kinds;
  std::size_t number;  // of the first finding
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
  EXPECT_EQ(findings[0].number, GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DoubtfulLineTable,
    testing::Values(
        DoubtfulLine{
            "group_never_closes", "(\"a\",\"b\",\"x.gif\"", {FindingKind::kUnclosedGroup}, 0},
        DoubtfulLine{"group_without_comma", "(\"a\")", {FindingKind::kGroupWithoutComma}, 0},
        DoubtfulLine{"quoted_text_cut_at_a_comma",
                     "\"a,b\",\"x.gif\"",
                     {FindingKind::kQuoteCutAtComma, FindingKind::kPlainLineExtraFields},
                     1},
        DoubtfulLine{"odd_field_past_the_first_eight_bytes",
                     "\"abcdefghij\",\"klm\"no\",\"x.gif\"",
                     {FindingKind::kQuoteCutAtComma, FindingKind::kPlainLineExtraFields},
                     2},
        DoubtfulLine{"long_group_never_closes",
                     "(\"abcdefgh\",\"ijklmnop\",\"qrstuvwx\",\"x.gif\"",
                     {FindingKind::kUnclosedGroup},
                     0},
        DoubtfulLine{"quoted_text_cut_in_a_group",
                     "(\"a\",\"b,c\"),\"x.gif\"",
                     {FindingKind::kQuoteCutAtComma},
                     2},
        DoubtfulLine{"odd_quotes_in_a_field_after_the_group",
                     "(\"a\"),\"b\"c\",\"x.gif\"",
                     {FindingKind::kQuoteCutAtComma},
                     2},
        DoubtfulLine{
            "odd_quotes_in_the_image_name", "\"a\",\"x.gif", {FindingKind::kQuoteCutAtComma}, 2},
        DoubtfulLine{"odd_quotes_beside_a_dropped_tilde",
                     "(\"~a\"b\"),\"x.gif\"",
                     {FindingKind::kQuoteCutAtComma},
                     1},
        DoubtfulLine{
            "blank_before_the_group", " (\"a\"),\"x.gif\"", {FindingKind::kParenthesisNotFirst}, 0},
        DoubtfulLine{"byte_order_mark_before_the_group",
                     "\xEF\xBB\xBF(\"a\",\"b\"),\"x.gif\"",
                     {FindingKind::kParenthesisNotFirst, FindingKind::kPlainLineExtraFields},
                     0},
        DoubtfulLine{"plain_line_with_three_fields",
                     "\"a\",\"b\",\"x.gif\"",
                     {FindingKind::kPlainLineExtraFields},
                     3},
        DoubtfulLine{"plain_line_without_comma", "\"a\"", {FindingKind::kPlainLineWithoutComma}, 0},
        DoubtfulLine{"empty_text", "\"\",\"x.gif\"", {FindingKind::kEmptyTexts}, 1},
        DoubtfulLine{
            "empty_text_in_a_group", "(\"a\",\"\"),\"x.gif\"", {FindingKind::kEmptyTexts}, 1}),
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
    ADD_FAILURE() << finding.line << ": kind " << static_cast<int>(finding.kind);
}

TEST(ListCheck, RepeatedTextNamesEveryLineAndWhereItWasFirst) {
  const std::vector<Finding> findings = CheckList(
      {"\":)\",\"a.gif\"", "\":-)\",\"b.gif\"", "(\"x\",\":)\"),\"c.gif\"", "\":)\",\"d.gif\""});
  ASSERT_EQ(findings.size(), 3u);
  const std::size_t lines[] = {1, 3, 4};
  for (std::size_t i = 0; i < findings.size(); ++i) {
    EXPECT_EQ(findings[i].line, lines[i]);
    EXPECT_EQ(findings[i].kind, FindingKind::kRepeatedText);
    EXPECT_EQ(findings[i].text, ":)");
    EXPECT_EQ(findings[i].number, 3u);
    EXPECT_EQ(findings[i].first_line, 1u);
  }
}

TEST(ListCheck, TextTwiceInOneGroupIsOneFinding) {
  const std::vector<Finding> findings = CheckList({"(\"a\",\"a\",\"a\"),\"x.gif\""});
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].number, 3u);
  EXPECT_EQ(findings[0].first_line, 1u);
}

// However often a text comes back, each line that defines it gets one finding of a fixed size,
// and a line of many empty texts gets one finding with their number.
TEST(ListCheck, FindingsStayOneALineWhateverTheRepeats) {
  Lines lines(20000, "(\":)\",\":)\",\"\",\"\"),\"a.gif\"");
  lines.push_back("(" + std::string(100000, ',') + "\"x.gif\"");
  const std::vector<Finding> findings = CheckList(lines);
  std::size_t repeats = 0;
  for (const Finding& finding : findings) {
    if (finding.kind == FindingKind::kRepeatedText) {
      ++repeats;
      EXPECT_EQ(finding.number, 40000u);
      EXPECT_EQ(finding.first_line, 1u);
    } else if (finding.kind != FindingKind::kUnclosedGroup) {
      ASSERT_EQ(finding.kind, FindingKind::kEmptyTexts);
      EXPECT_EQ(finding.number, finding.line <= 20000 ? 2u : 100000u);
    }
  }
  EXPECT_EQ(repeats, 20000u);
  EXPECT_EQ(findings.size(), 2 * 20000u + 2);  // the last line: empty texts, unclosed group
}

TEST(ListCheck, ImagesMissingFromTheFolder) {
  // "\x9C" is "ś" and "\x8C" is "Ś" in the lists' code page.
  const ImageFolder folder({"smile.gif", "Sad.GIF", "\x8Cmiech.gif"});
  const std::vector<Finding> findings =
      CheckList({"\":)\",\"smile.gif\"", "\":(\",\"sad.gif\"", "(\";)\"),\"wink.gif\"",
                 "\":D\",\"\x9Cmiech.gif\"", "\":|\",\"\"", ",\"gone.gif\""},
                &folder);
  ASSERT_EQ(findings.size(), 6u);
  const struct {
    std::size_t line;
    FindingKind kind;
    std::string image;
    std::string other_name;
  } expected[] = {{2, FindingKind::kMissingImage, "sad.gif", "Sad.GIF"},
                  {3, FindingKind::kMissingImage, "wink.gif", ""},
                  {4, FindingKind::kMissingImage, "\x9Cmiech.gif", "\x8Cmiech.gif"},
                  {5, FindingKind::kEmptyImageName, "", ""},
                  {6, FindingKind::kEmptyTexts, "", ""},
                  {6, FindingKind::kMissingImage, "gone.gif", ""}};
  for (std::size_t i = 0; i < findings.size(); ++i) {
    EXPECT_EQ(findings[i].line, expected[i].line);
    EXPECT_EQ(findings[i].kind, expected[i].kind);
    EXPECT_EQ(findings[i].image, expected[i].image);
    EXPECT_EQ(findings[i].other_name, expected[i].other_name);
  }
}

TEST(ImageFolder, FindsEachOfManyNamesExactly) {
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) names.push_back("img" + std::to_string(i) + ".gif");
  names.push_back("img5.gif");  // listed twice
  names.push_back("IMG7.gif");
  const ImageFolder folder(names);
  for (const std::string& name : names) EXPECT_TRUE(folder.Holds(name)) << name;
  for (const char* name : {"img1000.gif", "IMG5.gif", "img5.gi", "", "img5.gif "}) {
    EXPECT_FALSE(folder.Holds(name)) << name;
  }
  EXPECT_EQ(folder.NameInOtherCase("IMG5.GIF"), "img5.gif");
  EXPECT_EQ(folder.NameInOtherCase("Img7.GIF"), "IMG7.gif");  // the first in byte order
  EXPECT_EQ(folder.NameInOtherCase("img1000.gif"), "");
}

TEST(ListCheck, CountingAloneGivesTheSameCount) {
  const Lines lines = {"(\"a\")", "\"a\",\"a.gif\"",         "\"a\",\"b\",\"a.gif\"",  "abc",
                       "",        "(\"i\",\"i\"),\"i.gif\"", "(\"a\",\"a\"),\"j.gif\""};
  std::size_t full = 0;
  std::size_t counted = 0;
  EXPECT_EQ(CheckList(lines, nullptr, ListChecker::Mode::kReport, &full).size(), full);
  EXPECT_TRUE(CheckList(lines, nullptr, ListChecker::Mode::kCount, &counted).empty());
  EXPECT_EQ(counted, full);
  // No comma; extra fields; "abc" without comma; "a" on three lines; "i" twice on one line.
  EXPECT_EQ(full, 7u);
}

TEST(ListCheck, CountingPastItsLimitSaysSoAndStillCountsWhatItKnows) {
  ListChecker checker(ListChecker::Mode::kCount, 2);
  checker.BeginList(0, nullptr);
  OutputLines records;
  LineConverter converter("", records);
  for (const char* line : {"\"a\",\"x\"", "\"b\",\"x\"", "\"c\",\"x\"", "\"a\",\"x\""}) {
    checker.Check(line, converter.Convert(line));
  }
  checker.Finish();
  EXPECT_TRUE(checker.repeat_check_incomplete());
  EXPECT_EQ(checker.finding_count(), 2u);  // "a" on lines 1 and 4
}

TEST(ListCheck, LinesCountAgainInEveryList) {
  ListChecker checker;
  OutputLines records;
  LineConverter converter("", records);
  for (std::size_t list = 0; list < 2; ++list) {
    checker.BeginList(list, nullptr);
    for (const char* line : {"\"a\",\"a.gif\"", "abc"})
      checker.Check(line, converter.Convert(line));
  }
  const std::vector<Finding> findings = checker.Finish();
  ASSERT_EQ(findings.size(), 6u);
  EXPECT_EQ(findings[0].list, 0u);
  EXPECT_EQ(findings[0].line, 1u);
  EXPECT_EQ(findings[0].kind, FindingKind::kRepeatedText);
  EXPECT_EQ(findings[3].list, 1u);
  EXPECT_EQ(findings[3].line, 1u);
  EXPECT_EQ(findings[3].kind, FindingKind::kRepeatedText);
  EXPECT_EQ(findings[3].first_list, 0u);
  EXPECT_EQ(findings[5].list, 1u);
  EXPECT_EQ(findings[5].line, 2u);
}

}  // namespace
}  // namespace emoconv
