// SPDX-License-Identifier: MIT
#include "conversion/list_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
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
using namespace std::string_literals;

/// Converts and checks the lines as a conversion does, one list.
std::vector<Finding> CheckList(const Lines& lines, const ImageFolder* folder = nullptr,
                               ListChecker::Mode mode = ListChecker::Mode::kReport,
                               std::size_t* count = nullptr) {
  ListChecker checker(mode);
  checker.BeginList(0, folder);
  OutputLines records;
  // The "-1" marker heads every record the converter writes, as the expected output in
  // ControlCharacterIsNamedAndConvertedAsItIs shows; records only collects them here.
  LineConverter converter("-1", records);
  for (const std::string& line : lines) checker.Check(line, converter.Convert(line));
  // In kCount mode Finish hands over no findings (see CountingAloneGivesTheSameCount), so the
  // count is read from the checker afterwards and passed out through count.
  std::vector<Finding> findings = checker.Finish();
  if (count != nullptr) *count = checker.finding_count();
  return findings;
}

// One doubtful line holds the kinds it must give, in order, and the number of the first finding.
// That number's meaning depends on the kind: the offending byte for a control character (0x1B in
// the escape rows), the number of empty texts, or the field count of a plain line (3 for three
// fields).
struct DoubtfulLine {
  const char* name;
  std::string line;
  std::vector<FindingKind> kinds;
  std::size_t number;  // of the first finding
};

// Googletest calls this to print a parameter in its messages, so a failing row shows its name
// rather than the raw bytes of its line.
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
  // Each row lists at least one kind, so an empty result already fails the comparison above; this
  // assertion keeps findings[0] from being read when nothing was found.
  ASSERT_FALSE(findings.empty());
  EXPECT_EQ(findings[0].number, GetParam().number);
}

// In the nul row the s suffix builds a std::string that keeps the embedded zero byte, where a
// plain literal would end there. Its two control bytes still give one finding, numbered 0 after
// the NUL. A byte order mark before a group gives three findings: parenthesis not first, extra
// fields on a plain line, and a UTF-8 list. The closing lambda names each instance after its row.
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
                     {FindingKind::kParenthesisNotFirst, FindingKind::kPlainLineExtraFields,
                      FindingKind::kUtf8List},
                     0},
        DoubtfulLine{"plain_line_with_three_fields",
                     "\"a\",\"b\",\"x.gif\"",
                     {FindingKind::kPlainLineExtraFields},
                     3},
        DoubtfulLine{"plain_line_without_comma", "\"a\"", {FindingKind::kPlainLineWithoutComma}, 0},
        DoubtfulLine{"empty_text", "\"\",\"x.gif\"", {FindingKind::kEmptyTexts}, 1},
        DoubtfulLine{
            "empty_text_in_a_group", "(\"a\",\"\"),\"x.gif\"", {FindingKind::kEmptyTexts}, 1},
        DoubtfulLine{"escape_clearing_the_screen",
                     "\"\x1B[2J\",\"x.gif\"",
                     {FindingKind::kControlCharacter},
                     0x1B},
        DoubtfulLine{"osc_52_clipboard_write_in_a_group",
                     "(\":)\",\"\x1B]52;c;eA==\x07\"),\"x.gif\"",
                     {FindingKind::kControlCharacter},
                     0x1B},
        DoubtfulLine{"nul_and_backspace_one_finding_a_line",
                     "(\"a\0\",\"\b\"),\"x.gif\""s,
                     {FindingKind::kControlCharacter},
                     0},
        DoubtfulLine{"delete", "\"a\x7F\",\"x.gif\"", {FindingKind::kControlCharacter}, 0x7F},
        DoubtfulLine{"byte_windows_1250_leaves_undefined",
                     "\":\x98\",\"x.gif\"",
                     {FindingKind::kControlCharacter},
                     0x98},
        DoubtfulLine{"c1_in_a_utf8_text",
                     "\"\xC2\x9B"
                     "2J\",\"x.gif\"",
                     {FindingKind::kControlCharacter, FindingKind::kUtf8List},
                     0x9B},
        DoubtfulLine{"utf8_letter_whose_byte_windows_1250_leaves_undefined",
                     "\"\xC5\x81\",\"x.gif\"",
                     {FindingKind::kUtf8List},
                     0}),
    [](const testing::TestParamInfo<DoubtfulLine>& info) { return info.param.name; });

TEST(ListCheck, WellFormedListGivesNoFinding) {
  // Opened in binary mode so SplitIntoLines gets the bytes as stored, line ends included, with no
  // translation by the stream.
  std::ifstream file(EMOCONV_EXAMPLES_DIR "/emotki.txt", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  const std::string sample = bytes.str();
  Lines lines;
  // Each view points into sample; emplace_back copies it into a std::string of its own.
  for (std::string_view line : SplitIntoLines(sample)) lines.emplace_back(line);
  // Parentheses inside texts, groups with one and two file fields, an empty line.
  lines.push_back("\":-(\",\"smutny2.gif\"");
  // A group of two texts made only of parentheses and colons, followed by two file fields.
  lines.push_back("(\"(:\",\"):\"),\"a.bmp\",\"a.gif\"");
  // Eight- and seven-byte texts in a closed group must pass, unlike the eight-byte texts of
  // long_group_never_closes, which differ by the missing parenthesis.
  lines.push_back("(\"abcdefgh\",\"ijklmno\"),\"long.bmp\",\"long.gif\"");
  // Any finding at all fails the test; the kind is printed as its integer value.
  for (const Finding& finding : CheckList(lines))
    ADD_FAILURE() << finding.line << ": kind " << static_cast<int>(finding.kind);
}

// The check names a control character; the conversion still writes the text byte for byte, as
// lists stored before may rely on.
TEST(ListCheck, ControlCharacterIsNamedAndConvertedAsItIs) {
  // The second line's group drops the tildes around its first field, so its record text is the
  // bytes between them.
  const Lines lines = {"\"\x1B[2J\",\"a.gif\"", "(\"~\x1B]52;c;eA==\x07~\",\":)\"),\"b.gif\""};
  const std::vector<Finding> findings = CheckList(lines);
  // One control-character finding per line, in line order.
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].text, "\x1B[2J");
  EXPECT_EQ(findings[1].line, 2u);
  EXPECT_EQ(findings[1].text, "\x1B]52;c;eA==\x07");  // as the record has it: tildes gone
  OutputLines records;
  ConvertLines(lines, "-1", records);
  EXPECT_EQ(std::string(records.text()),
            "-1\r\n\x1B[2J\r\na.gif\r\n-1\r\n\x1B]52;c;eA==\x07\r\nb.gif\r\n"
            "-1\r\n:)\r\nb.gif\r\n");
  std::size_t counted = 0;
  // Counting mode must arrive at the same two findings without reporting them.
  CheckList(lines, nullptr, ListChecker::Mode::kCount, &counted);
  EXPECT_EQ(counted, 2u);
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

// A text is what the record holds: quoted, bare, with tildes dropped in a group's first or last
// field, or with a quote inside, it is one text, in a report and in a count alike; a plain
// line keeps its tilde.
TEST(ListCheck, RepeatedTextIsKnownHoweverItIsWritten) {
  const Lines lines = {"\":)\",\"a.gif\"", ":),b.gif", "(\"~:)~\",\"x\"),\"c.gif\"",
                       "\":\")\",\"d.gif\"", "\"~:)\",\"e.gif\""};
  const std::vector<Finding> findings = CheckList(lines);
  std::vector<std::size_t> repeat_lines;
  for (const Finding& finding : findings) {
    if (finding.kind == FindingKind::kRepeatedText) repeat_lines.push_back(finding.line);
  }
  EXPECT_EQ(repeat_lines, (std::vector<std::size_t>{1, 2, 3, 4}));
  std::size_t counted = 0;
  CheckList(lines, nullptr, ListChecker::Mode::kCount, &counted);
  // The report may hold findings other than repeats, so the count is compared with all of them,
  // not only with the four repeat lines.
  EXPECT_EQ(counted, findings.size());
}

TEST(ListCheck, TextTwiceInOneGroupIsOneFinding) {
  // Three "a" texts in one group make one finding for the line: number counts the occurrences, 3,
  // and first_line is the line itself.
  const std::vector<Finding> findings = CheckList({"(\"a\",\"a\",\"a\"),\"x.gif\""});
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].number, 3u);
  EXPECT_EQ(findings[0].first_line, 1u);
}

// However often a text comes back, each line that defines it gets one finding of a fixed size,
// and a line of many empty texts gets one finding with their number.
TEST(ListCheck, FindingsStayOneALineWhateverTheRepeats) {
  // Each of the 20000 lines defines ":)" twice and has two empty texts. It therefore gets one
  // repeat finding with number 2 × 20000 = 40000 and one empty-texts finding with number 2.
  Lines lines(20000, "(\":)\",\":)\",\"\",\"\"),\"a.gif\"");
  // An opening parenthesis and 100000 commas come before the image. This makes a group that never
  // closes, holding 100000 empty texts that must make one finding, not 100000.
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
  // Two findings on each of the 20000 lines give 40000; no count grows with the number of repeats.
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

/// Answers from a table of files, counting how often each is opened.
class TableInspector : public ImageInspector {
 public:
  // opened is held by reference because the folder takes ownership of the inspector; the counts
  // stay readable in the test's own map.
  explicit TableInspector(std::map<std::string, ImageFile> files,
                          std::map<std::string, int>& opened)
      : files_(std::move(files)), opened_(opened) {}
  // The count rises before the look-up. at() throws std::out_of_range for a name outside the
  // table, so any inspection the test does not expect fails it.
  ImageFile Inspect(std::string_view name) override {
    ++opened_[std::string(name)];
    return files_.at(std::string(name));
  }

 private:
  std::map<std::string, ImageFile> files_;
  // Refers to the caller's map, which must outlive this inspector.
  std::map<std::string, int>& opened_;
};

TEST(ListCheck, ImageFilesAreOpenedOnceAndJudgedByTheirContent) {
  using State = ImageFile::State;
  // good.gif and photo.JPG are pictures whose format fits their extension and must give no
  // finding; each of the other seven files gives one kind.
  const std::map<std::string, ImageFile> files = {
      {"good.gif", {State::kPicture, "gif", ""}},
      {"photo.JPG", {State::kPicture, "jpeg", ""}},
      {"png.gif", {State::kPicture, "png", ""}},
      {"noext", {State::kPicture, "png", ""}},
      {"scan.tif", {State::kPicture, "tiff", ""}},
      {"empty.gif", {State::kEmpty, "", ""}},
      {"text.gif", {State::kNotAPicture, "", ""}},
      {"cut.png", {State::kDamaged, "png", ""}},
      {"locked.gif", {State::kUnreadable, "", "Permission denied"}},
  };
  std::vector<std::string> names;
  // Names come out in the map's byte order, which fixes the order of the lines and so of the
  // findings.
  for (const auto& [name, file] : files) names.push_back(name);
  std::map<std::string, int> opened;
  const ImageFolder folder(names, std::make_unique<TableInspector>(files, opened));
  Lines lines;
  for (int round = 0; round < 3; ++round) {
    for (const std::string& name : names) {
      // Each text is ":" plus the name plus the round, so all 27 texts differ and no repeat
      // findings mix in; three lines name each file.
      lines.push_back("\":" + name + std::to_string(round) + "\",\"" + name + "\"");
    }
  }
  lines.push_back("\"x\",\"missing.gif\"");  // not in the folder: never opened

  std::vector<Finding> findings = CheckList(lines, &folder);
  // Three lines name each file, yet each is opened once, so the folder keeps one verdict per name.
  for (const auto& [name, times] : opened) EXPECT_EQ(times, 1) << name;
  EXPECT_EQ(opened.size(), files.size());
  // Seven faulty files × three rounds = 21 findings, plus one for missing.gif.
  ASSERT_EQ(findings.size(), 3 * 7u + 1);
  const struct {
    std::string image;
    FindingKind kind;
    std::string text;
  } expected[] = {
      {"cut.png", FindingKind::kDamagedPicture, "png"},
      {"empty.gif", FindingKind::kEmptyImageFile, ""},
      {"locked.gif", FindingKind::kUnreadableImage, "Permission denied"},
      {"noext", FindingKind::kPictureNamedAsOtherFormat, "png"},
      {"png.gif", FindingKind::kPictureNamedAsOtherFormat, "png"},
      {"scan.tif", FindingKind::kUnusualPictureFormat, "tiff"},
      {"text.gif", FindingKind::kNotAPicture, ""},
  };
  // The first seven findings come from round 0, in name order, with good.gif and photo.JPG absent.
  // "noext" has no extension, yet because it holds a png it counts as named as another format.
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(findings[i].image, expected[i].image);
    EXPECT_EQ(findings[i].kind, expected[i].kind) << expected[i].image;
    EXPECT_EQ(findings[i].text, expected[i].text) << expected[i].image;
  }
  // missing.gif is on the last line, so its finding comes last.
  EXPECT_EQ(findings.back().kind, FindingKind::kMissingImage);
}

struct EncodedList {
  const char* name;
  Lines lines;
  std::vector<std::pair<std::size_t, FindingKind>> findings;  // line, kind
};

// Prints the row's name in messages instead of its lines.
void PrintTo(const EncodedList& row, std::ostream* out) { *out << row.name; }

class EncodedListTable : public testing::TestWithParam<EncodedList> {};

// A list counts as UTF-8 when some line holds a multibyte UTF-8 sequence and no line is invalid
// UTF-8, or when a byte order mark opens it. kUtf8List is then given once, on the first UTF-8
// line. A non-UTF-8 line elsewhere in the list withdraws it, except after a byte order mark.
TEST_P(EncodedListTable, NamesAUtf8ListOnce) {
  std::vector<std::pair<std::size_t, FindingKind>> found;
  for (const Finding& finding : CheckList(GetParam().lines)) {
    found.emplace_back(finding.line, finding.kind);
  }
  EXPECT_EQ(found, GetParam().findings);
}

// "ę" is C4 99 in UTF-8 and EA in the lists' code page.
INSTANTIATE_TEST_SUITE_P(
    Lists, EncodedListTable,
    testing::Values(EncodedList{"ascii", {"\"a\",\"a.gif\"", "\"b\",\"b.gif\""}, {}},
                    EncodedList{"windows_1250", {"\"a\",\"a.gif\"", "\"\xEA\",\"\xEA.gif\""}, {}},
                    EncodedList{
                        "utf8_from_the_second_line",
                        {"\"a\",\"a.gif\"", "\"\xC4\x99\",\"b.gif\"", "\"\xC4\x99x\",\"c.gif\""},
                        {{2, FindingKind::kUtf8List}}},
                    EncodedList{"utf8_then_windows_1250_is_not_utf8",
                                {"\"\xC4\x99\",\"b.gif\"", "\"\xEA\",\"c.gif\""},
                                {}},
                    // Once a line is no UTF-8, bytes that later look like UTF-8 do not make
                    // the list UTF-8: "\xC4\x99" is "Ä™" in the lists' code page.
                    EncodedList{"windows_1250_then_utf8_like_bytes_is_not_utf8",
                                {"\"\xEA\",\"b.gif\"", "\"\xC4\x99\",\"c.gif\""},
                                {}},
                    EncodedList{"byte_order_mark_before_a_plain_line",
                                {"\xEF\xBB\xBF\"a\",\"a.gif\"", "\"b\",\"b.gif\""},
                                {{1, FindingKind::kByteOrderMark}, {1, FindingKind::kUtf8List}}},
                    EncodedList{"byte_order_mark_then_windows_1250_is_still_utf8",
                                {"\xEF\xBB\xBF\"a\",\"a.gif\"", "\"\xEA\",\"b.gif\""},
                                {{1, FindingKind::kByteOrderMark}, {1, FindingKind::kUtf8List}}},
                    EncodedList{"byte_order_mark_alone_on_the_line",
                                {"\xEF\xBB\xBF"},
                                {{1, FindingKind::kByteOrderMark},
                                 {1, FindingKind::kPlainLineWithoutComma},
                                 {1, FindingKind::kUtf8List}}}),
    [](const testing::TestParamInfo<EncodedList>& info) { return info.param.name; });

TEST(ListCheck, EachListIsJudgedForUtf8OnItsOwn) {
  // One checker runs across three lists with no Finish between them; BeginList starts each list's
  // UTF-8 judgement afresh.
  ListChecker checker;
  OutputLines records;
  LineConverter converter("", records);
  const Lines lists[] = {{"\"\xC4\x99\",\"a.gif\""},
                         {"\"\xEA\",\"a.gif\""},
                         {"\"b\",\"b.gif\"", "\"\xC5\x82\",\"c.gif\""}};
  for (std::size_t list = 0; list < std::size(lists); ++list) {
    checker.BeginList(list, nullptr);
    for (const std::string& line : lists[list]) checker.Check(line, converter.Convert(line));
  }
  std::vector<std::pair<std::size_t, std::size_t>> utf8_lines;
  for (const Finding& finding : checker.Finish()) {
    // Findings carry the list index as well as the line within that list.
    if (finding.kind == FindingKind::kUtf8List) utf8_lines.emplace_back(finding.list, finding.line);
  }
  EXPECT_EQ(utf8_lines, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {2, 2}}));
}

TEST(ImageFolder, FindsEachOfManyNamesExactly) {
  std::vector<std::string> names;
  // img0.gif to img999.gif, then img5.gif again, and IMG7.gif, which differs from img7.gif only in
  // case.
  for (int i = 0; i < 1000; ++i) names.push_back("img" + std::to_string(i) + ".gif");
  names.push_back("img5.gif");  // listed twice
  names.push_back("IMG7.gif");
  const ImageFolder folder(names);
  for (const std::string& name : names) EXPECT_TRUE(folder.Holds(name)) << name;
  // Holds matches bytes exactly: a number past the range, a case change, a cut or added character
  // and the empty name all fail.
  for (const char* name : {"img1000.gif", "IMG5.gif", "img5.gi", "", "img5.gif "}) {
    EXPECT_FALSE(folder.Holds(name)) << name;
  }
  // The case-insensitive look-up returns the stored spelling; listing img5.gif twice does not
  // change the answer.
  EXPECT_EQ(folder.NameInOtherCase("IMG5.GIF"), "img5.gif");
  // Img7.GIF matches both img7.gif and IMG7.gif, and 'I' sorts before 'i'.
  EXPECT_EQ(folder.NameInOtherCase("Img7.GIF"), "IMG7.gif");  // the first in byte order
  // No spelling in any case gives the empty string.
  EXPECT_EQ(folder.NameInOtherCase("img1000.gif"), "");
}

// "ę" is C4 99 in UTF-8 and EA in the lists' code page; "Ж" (D0 96) has no byte there.
TEST(ImageFolder, TakesStoredNamesInUtf8OrAsTheListsOwnBytes) {
  // Stored names mix UTF-8 ones with ones in the lists' own bytes; b\xEA.gif and b\xC4\x99.gif are
  // the same name stored both ways.
  const std::vector<std::string> stored = {"a.gif",        "j\xC4\x99zyk.gif", "\xB3za.gif",
                                           "\xD0\x96.gif", "b\xEA.gif",        "b\xC4\x99.gif"};
  std::map<std::string, ImageFile> files;
  // The inspector knows files by their list-byte names. It has no entry for \xB3za.gif, so
  // inspecting that name would throw.
  for (const char* name : {"a.gif", "j\xEAzyk.gif", "b\xEA.gif"}) {
    files[name] = {ImageFile::State::kEmpty, "", ""};
  }
  std::map<std::string, int> opened;
  std::map<std::string, int> asked;
  // OfStoredNames gets the whole list of names, so it can answer NameInOtherCase; the unlisted
  // folder has only the predicate.
  const ImageFolder listed =
      ImageFolder::OfStoredNames(stored, std::make_unique<TableInspector>(files, opened));
  // A folder that cannot be listed answers from the same names, counting the look-ups.
  const ImageFolder unlisted(
      [&](std::string_view name) {
        // Counts every query, so the test can check which spellings were asked and how often.
        ++asked[std::string(name)];
        return std::find(stored.begin(), stored.end(), name) != stored.end();
      },
      std::make_unique<TableInspector>(files, opened));
  // Both folders must answer alike for holding and inspecting.
  for (const ImageFolder* folder : {&listed, &unlisted}) {
    for (const char* name : {"a.gif", "j\xEAzyk.gif", "\xB3za.gif", "b\xEA.gif"}) {
      EXPECT_TRUE(folder->Holds(name)) << name;
    }
    // A.gif differs in case. The UTF-8 spelling given as a list name is taken as code-page bytes,
    // so it names something else. \xD0\x96.gif is valid UTF-8 for a letter with no code-page byte,
    // so no list name reaches it even though those bytes are stored.
    for (const char* name : {"A.gif", "j\xC4\x99zyk.gif", "\xD0\x96.gif", "?.gif", "c.gif"}) {
      EXPECT_FALSE(folder->Holds(name)) << name;
    }
    // Opened by its UTF-8 name, which the inspector opens; stored under the list's own bytes
    // only, it is not opened.
    EXPECT_TRUE(folder->Inspect("j\xEAzyk.gif").has_value());
    // Held but missing from the inspector's table, it yields no inspection and must not reach
    // at(), which would throw.
    EXPECT_FALSE(folder->Inspect("\xB3za.gif").has_value());
    // Stored both ways: opened in UTF-8.
    EXPECT_TRUE(folder->Inspect("b\xEA.gif").has_value());
  }
  EXPECT_EQ(listed.NameInOtherCase("A.GIF"), "a.gif");
  // Without a list of names there is nothing to search for another case.
  EXPECT_EQ(unlisted.NameInOtherCase("A.GIF"), "");
  // Each name is looked up once, in UTF-8 first.
  for (const auto& [name, times] : asked) EXPECT_EQ(times, 1) << name;
  // \xB3za.gif is asked as itself only after its UTF-8 spelling missed. b\xEA.gif is found by its
  // UTF-8 spelling, so its own bytes are never asked. Holds and Inspect calls in both rounds share
  // these single look-ups.
  EXPECT_EQ(asked.count("\xB3za.gif"), 1u);
  EXPECT_EQ(asked.count("\xC5\x82za.gif"), 1u);
  EXPECT_EQ(asked.count("b\xEA.gif"), 0u);
}

TEST(ListCheck, CountingAloneGivesTheSameCount) {
  const Lines lines = {"(\"a\")", "\"a\",\"a.gif\"",         "\"a\",\"b\",\"a.gif\"",  "abc",
                       "",        "(\"i\",\"i\"),\"i.gif\"", "(\"a\",\"a\"),\"j.gif\""};
  std::size_t full = 0;
  std::size_t counted = 0;
  EXPECT_EQ(CheckList(lines, nullptr, ListChecker::Mode::kReport, &full).size(), full);
  // Counting mode returns no findings, only the count.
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
  // Default-constructed, it reports findings, since Finish returns them below.
  ListChecker checker;
  OutputLines records;
  LineConverter converter("", records);
  // The same two lines go into lists 0 and 1: the text "a" repeats across lists, and line numbers
  // start again at 1 in each.
  for (std::size_t list = 0; list < 2; ++list) {
    checker.BeginList(list, nullptr);
    for (const char* line : {"\"a\",\"a.gif\"", "abc"})
      checker.Check(line, converter.Convert(line));
  }
  const std::vector<Finding> findings = checker.Finish();
  // Three findings per list, ordered by list and then by line.
  ASSERT_EQ(findings.size(), 6u);
  EXPECT_EQ(findings[0].list, 0u);
  EXPECT_EQ(findings[0].line, 1u);
  EXPECT_EQ(findings[0].kind, FindingKind::kRepeatedText);
  EXPECT_EQ(findings[3].list, 1u);
  EXPECT_EQ(findings[3].line, 1u);
  EXPECT_EQ(findings[3].kind, FindingKind::kRepeatedText);
  // The repeat in list 1 points back to list 0 through first_list.
  EXPECT_EQ(findings[3].first_list, 0u);
  EXPECT_EQ(findings[5].list, 1u);
  EXPECT_EQ(findings[5].line, 2u);
}

}  // namespace
}  // namespace emoconv
