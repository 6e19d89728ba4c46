// SPDX-License-Identifier: MIT
#include "conversion/emoticon_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "output_text.h"

namespace emoconv {
namespace {

using Lines = std::vector<std::string>;

// The lines of an output list, which must all have been counted.
Lines LinesOf(const OutputLines& output) {
  // The test splits the accumulated text into lines and compares their number with the output's
  // own counter, so every test that uses this helper also checks line_count.
  const Lines lines = LinesOfOutput(output.text());
  EXPECT_EQ(lines.size(), output.line_count());
  return lines;
}

// A row for ConvertLine: the input line and the output lines expected from it.
struct LineCase {
  const char* name;
  std::string line;
  Lines records;  // the lines appended, with the network value "-1"
};

// Tests are named by their rows; print the name rather than the bytes of the row.
void PrintTo(const LineCase& row, std::ostream* out) { *out << row.name; }

class ConvertLineTable : public testing::TestWithParam<LineCase> {};

// Each record appended is three lines: the network value, the emoticon text and the image name.
TEST_P(ConvertLineTable, AppendsTheRecords) {
  OutputLines output;
  ConvertLine(GetParam().line, "-1", output);
  EXPECT_EQ(LinesOf(output), GetParam().records);
}

// A line not starting with "(" is plain. Its first field is the text and its last field is the
// image name, and the fields between are dropped. Every double quote is removed, while blanks and
// tildes stay. A line without a comma gives one field that serves as both text and image. The
// split falls on every comma, even one inside quotes, so "\"a,b\",\"x.gif\"" gives text a and
// image x.gif.
INSTANTIATE_TEST_SUITE_P(
    PlainLines, ConvertLineTable,
    testing::Values(
        LineCase{"well_formed", "\":)\",\"smile.gif\"", {"-1", ":)", "smile.gif"}},
        LineCase{"middle_fields_dropped", "\"a\",\"b\",\"x.gif\"", {"-1", "a", "x.gif"}},
        LineCase{"no_comma_is_text_and_image", "abc", {"-1", "abc", "abc"}},
        LineCase{"blanks_stay", " \"a\" , \"x.gif\"", {"-1", " a ", " x.gif"}},
        LineCase{"every_quote_removed", "\"a\"\"b\",\"x.gif\"", {"-1", "ab", "x.gif"}},
        LineCase{"leading_blank_makes_a_plain_line", " (\"a\"),\"x.gif\"", {"-1", " (a)", "x.gif"}},
        LineCase{"tildes_stay_in_plain_lines", "\"~a~\",\"x~.gif\"", {"-1", "~a~", "x~.gif"}},
        LineCase{"comma_inside_quotes_splits", "\"a,b\",\"x.gif\"", {"-1", "a", "x.gif"}},
        LineCase{"empty_fields", ",", {"-1", "", ""}},
        LineCase{"high_bytes_kept", "\"\xEA\xB9\",\"\xB3.gif\"", {"-1", "\xEA\xB9", "\xB3.gif"}}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// A line starting with "(" is a group: every text from the first field up to the field that closes
// the group is written with the last field as its image. The closing field loses its last
// character, whatever that character is. Tildes are dropped from the first and last texts only,
// never from the image. A group that never closes runs to the field before the image, and a group
// with no comma gives no records.
INSTANTIATE_TEST_SUITE_P(
    GroupLines, ConvertLineTable,
    testing::Values(
        LineCase{"group_then_one_image",
                 "(\":)\",\":-)\"),\"smile.gif\"",
                 {"-1", ":)", "smile.gif", "-1", ":-)", "smile.gif"}},
        LineCase{"group_then_two_file_fields",
                 "(\":)\",\":-)\"),\"smile.bmp\",\"smile.gif\"",
                 {"-1", ":)", "smile.gif", "-1", ":-)", "smile.gif"}},
        LineCase{"one_text_group", "(\":)\"),\"x.gif\"", {"-1", ":)", "x.gif"}},
        LineCase{"one_text_group_then_two_file_fields",
                 "(\":)\"),\"a.bmp\",\"x.gif\"",
                 {"-1", ":)", "x.gif"}},
        LineCase{"tilde_goes_from_first_text_not_image",
                 "(\"a~b\",\"c\"),\"x~.gif\"",
                 {"-1", "ab", "x~.gif", "-1", "c", "x~.gif"}},
        LineCase{"tildes_go_from_last_text_only",
                 "(\"a\",\"b~\",\"~c\"),\"x.gif\"",
                 {"-1", "a", "x.gif", "-1", "b~", "x.gif", "-1", "c", "x.gif"}},
        LineCase{"unclosed_group_runs_to_field_before_image",
                 "(\"a\",\"b\",\"x.gif\"",
                 {"-1", "a", "x.gif", "-1", "b", "x.gif"}},
        LineCase{"unclosed_group_of_two_fields", "(\"a\",\"x.gif\"", {"-1", "a", "x.gif"}},
        LineCase{"group_without_comma_gives_nothing", "(\"a\")", {}},
        LineCase{"bare_parenthesis_gives_nothing", "(", {}},
        LineCase{"empty_last_text_is_left_alone",
                 "(\"a\",,\"x.gif\"",
                 {"-1", "a", "x.gif", "-1", "", "x.gif"}},
        LineCase{"parenthesis_alone_as_first_field", "(,\"x.gif\"", {"-1", "", "x.gif"}},
        LineCase{"closing_character_replaced_whatever_it_is",
                 "(\"a\",\"b\"],\"x.gif\"",
                 {"-1", "a", "x.gif", "-1", "b", "x.gif"}},
        LineCase{"empty_image_name", "(\"a\"),", {"-1", "a", ""}}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// An empty line writes nothing at all, not even the network value.
TEST(ConvertLine, EmptyLineGivesNoRecord) {
  OutputLines output;
  ConvertLine("", "-1", output);
  EXPECT_EQ(output.text(), "");
}

// The network value is written as given, even when empty or holding quotes and tildes that a text
// field would lose.
TEST(ConvertLine, NetworkValueIsCopiedUnchanged) {
  OutputLines output;
  ConvertLine("\"a\",\"x.gif\"", "", output);
  ConvertLine("\"a\",\"x.gif\"", "\"7\",~", output);
  EXPECT_EQ(LinesOf(output), (Lines{"", "a", "x.gif", "\"7\",~", "a", "x.gif"}));
}

// ConvertLines appends after the record already in the output. The empty input line adds nothing,
// and converting the same input twice writes its three records twice, since duplicates are kept.
TEST(ConvertLines, AppendsAfterWhatTheOutputHolds) {
  const Lines input = {"\"a\",\"x.gif\"", "", "(\"b\",\"c\"),\"y.gif\""};
  OutputLines output;
  output.AppendRecord("0", "earlier", false, "e.gif");
  ConvertLines(input, "5", output);
  ConvertLines(input, "5", output);
  const Lines once = {"5", "a", "x.gif", "5", "b", "y.gif", "5", "c", "y.gif"};
  Lines expected = {"0", "earlier", "e.gif"};
  expected.insert(expected.end(), once.begin(), once.end());
  expected.insert(expected.end(), once.begin(), once.end());
  EXPECT_EQ(LinesOf(output), expected);
}

// Two records give six lines, each ending in CR LF, the empty text and image of "\"\",\"\""
// included.
TEST(ConvertLines, EveryLineEndsWithCrLfAndIsCounted) {
  OutputLines output;
  ConvertLines(Lines{"\"a\",\"x.gif\"", "\"\",\"\""}, "", output);
  EXPECT_EQ(output.text(), "\r\na\r\nx.gif\r\n\r\n\r\n\r\n");
  EXPECT_EQ(output.line_count(), 6u);
}

// The line splits into 1,000,001 fields: "(\"a\"", then 999,999 empty fields, then the image. No
// field closes the group, so fields 0 to 999,999 become 1,000,000 texts, each written as three
// lines.
TEST(ConvertLines, AMillionCommasOnOneLine) {
  std::string line = "(\"a\"";
  line.append(1000000, ',');
  line += "\"x.gif\"";
  OutputLines output;
  ConvertLine(line, "-1", output);
  // No field closes the group, so it runs to the field before the image name.
  const Lines lines = LinesOf(output);
  ASSERT_EQ(lines.size(), 3u * 1000000);
  EXPECT_EQ(lines[1], "a");
  EXPECT_EQ(lines.back(), "x.gif");
}

struct StatusCase {
  std::size_t line_count;
  const char* text;
};

void PrintTo(const StatusCase& row, std::ostream* out) { *out << row.line_count << " lines"; }

class StatusTextTable : public testing::TestWithParam<StatusCase> {};

// The records are the line count divided by three, and the second number is the remainder: 7 lines
// give 2 records and 1 left over, 8 lines give 2 records and 2 left over.
TEST_P(StatusTextTable, CountsRecordsAndLeftOverLines) {
  EXPECT_EQ(StatusText(GetParam().line_count), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Counts, StatusTextTable,
                         testing::Values(StatusCase{0,
                                                    "0 emotikon, bl\xEA"
                                                    "dy: 0"},
                                         StatusCase{6,
                                                    "2 emotikon, bl\xEA"
                                                    "dy: 0"},
                                         StatusCase{7,
                                                    "2 emotikon, bl\xEA"
                                                    "dy: 1"},
                                         StatusCase{8,
                                                    "2 emotikon, bl\xEA"
                                                    "dy: 2"},
                                         StatusCase{3000000,
                                                    "1000000 emotikon, bl\xEA"
                                                    "dy: 0"}));

// For a count of 0 the text is 20 bytes long. Dropping its first and last bytes leaves 18, and the
// single non-ASCII byte sits at text index 14, which is index 13 of the middle.
TEST(StatusText, MiddleIsEighteenBytesWithOneNonAsciiByte) {
  const std::string text = StatusText(0);
  const std::string middle = text.substr(1, text.size() - 2);
  EXPECT_EQ(middle.size(), 18u);
  EXPECT_EQ(middle.find('\xEA'), 13u);
}

TEST(ConvertLines, StreamedOutputIsTheSameTextInBoundedPieces) {
  // The line has 10,000 commas, so 10,001 fields: "(", 9,999 empty fields and the image. The
  // 10,000 texts before the image give 30,000 lines, enough to pass the 4096-byte limit many
  // times.
  const std::string line = "(" + std::string(10000, ',') + "\"" + std::string(50, 'x') + ".gif\"";
  OutputLines whole;
  ConvertLine(line, "-1", whole);

  OutputLines streamed;
  std::string received;
  std::size_t largest_piece = 0;
  // The sink is set before converting, so pieces are handed over while the line is converted, once
  // the text held passes the limit.
  streamed.StreamTo(
      [&](std::string_view piece) {
        received.append(piece);
        largest_piece = std::max(largest_piece, piece.size());
      },
      4096);
  ConvertLine(line, "-1", streamed);
  // Whatever has not yet passed the limit stays in text() and is added last to complete the
  // output.
  received.append(streamed.text());
  EXPECT_EQ(received, whole.text());
  // The line count also covers lines already handed to the sink.
  EXPECT_EQ(streamed.line_count(), whole.line_count());
  // The longest line here is the image name, 54 bytes plus CR LF, which fits within the 60-byte
  // margin over the limit.
  EXPECT_LE(largest_piece, 4096u + 60);  // the limit and one line
}

// What the converter reads a line as, which the check relies on: the kind, each record's text
// and image name once cleaned, and whether a group closes.
struct ReadCase {
  const char* name;
  std::string line;
  // The kind a line is read as: plain, group, empty or group without comma.
  DefinitionLine::Kind kind;
  Lines texts;
  std::string image;
  // True only when a field closes the group before the image field.
  bool group_closes;
};

void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }

class ReadLineTable : public testing::TestWithParam<ReadCase> {};

// Cleans the field twice, once by appending to a string and once through CleanedField, which may
// use `scratch`, and checks that both ways agree before returning the text.
std::string Cleaned(std::string_view field, bool drop_tildes) {
  std::string text;
  AppendCleanedField(field, drop_tildes, text);
  std::string scratch;
  EXPECT_EQ(CleanedField(field, drop_tildes, scratch), text) << "as the check reads " << field;
  return text;
}

TEST_P(ReadLineTable, GivesKindTextsAndImage) {
  OutputLines output;
  LineConverter converter("-1", output);
  // An earlier group line, closed by its last text, is converted first. Each row is therefore read
  // after a finished group, and its three records take the first nine output lines.
  converter.Convert("(\"an\",\"earlier\",\"line\"),\"x.gif\"");
  const DefinitionLine read = converter.Convert(GetParam().line);
  EXPECT_EQ(read.kind, GetParam().kind);
  Lines texts;
  // ForEachText hands over each text field with whether its tildes are to go.
  ForEachText(
      read, [&](const TextField& text) { texts.push_back(Cleaned(text.field, text.drop_tildes)); });
  EXPECT_EQ(texts, GetParam().texts);
  // The image is cleaned with its tildes kept.
  EXPECT_EQ(Cleaned(read.image, false), GetParam().image);
  EXPECT_EQ(read.group_closes, GetParam().group_closes);
  // The records written are the ones read.
  const Lines written = LinesOf(output);
  ASSERT_EQ(written.size(), 3 * (3 + texts.size()));
  for (std::size_t r = 0; r < texts.size(); ++r) {
    EXPECT_EQ(written[3 * (3 + r) + 1], texts[r]);
    EXPECT_EQ(written[3 * (3 + r) + 2], GetParam().image);
  }
}

using Kind = DefinitionLine::Kind;

// The rows show several readings. In "(\"a\",\"b\"),\"c\"),\"x.gif\"" the group closes at "b" and
// the field "c)" is dropped before the image. "()," closes at once and gives one empty text, while
// "(," gives one empty text and never closes. An empty line is kEmpty, and "(\"a\")", having no
// comma, is kGroupWithoutComma with no texts and no image.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadLineTable,
    testing::Values(
        ReadCase{"plain", "\":)\",\"smile.gif\"", Kind::kPlain, {":)"}, "smile.gif", false},
        ReadCase{"plain_unquoted", ":),smile.gif", Kind::kPlain, {":)"}, "smile.gif", false},
        ReadCase{"group",
                 "(\":)\",\":-)\"),\"smile.gif\"",
                 Kind::kGroup,
                 {":)", ":-)"},
                 "smile.gif",
                 true},
        ReadCase{"group_with_second_file",
                 "(\":)\"),\"s.bmp\",\"s.gif\"",
                 Kind::kGroup,
                 {":)"},
                 "s.gif",
                 true},
        ReadCase{"group_tildes_go_from_first_and_last_text",
                 "(\"~a\",\"b~\",\"c~\"),\"t~.gif\"",
                 Kind::kGroup,
                 {"a", "b~", "c"},
                 "t~.gif",
                 true},
        ReadCase{"group_of_one_parenthesis", "(,\"x.gif\"", Kind::kGroup, {""}, "x.gif", false},
        ReadCase{"group_closed_at_once", "(),\"x.gif\"", Kind::kGroup, {""}, "x.gif", true},
        ReadCase{"group_closes_before_the_image",
                 "(\"a\",\"b\"),\"c\"),\"x.gif\"",
                 Kind::kGroup,
                 {"a", "b"},
                 "x.gif",
                 true},
        ReadCase{"group_with_empty_field_before_the_image",
                 "(\"a\",,\"x.gif\"",
                 Kind::kGroup,
                 {"a", ""},
                 "x.gif",
                 false},
        ReadCase{"plain_with_empty_text", ",\"x.gif\"", Kind::kPlain, {""}, "x.gif", false},
        ReadCase{"empty_line", "", Kind::kEmpty, {}, "", false},
        ReadCase{
            "plain_three_fields", "\"a\",\"b\",\"c.gif\"", Kind::kPlain, {"a"}, "c.gif", false},
        ReadCase{"plain_without_comma", "\"a\"", Kind::kPlain, {"a"}, "a", false},
        ReadCase{"group_never_closes",
                 "(\"a\",\"b\",\"x.gif\"",
                 Kind::kGroup,
                 {"a", "b"},
                 "x.gif",
                 false},
        ReadCase{"group_without_comma", "(\"a\")", Kind::kGroupWithoutComma, {}, "", false}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

}  // namespace
}  // namespace emoconv
