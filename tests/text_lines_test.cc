// SPDX-License-Identifier: MIT
#include "conversion/text_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace emoconv {
namespace {

using Lines = std::vector<std::string>;

// Each line view from SplitIntoLines is copied into a string of its own.
Lines WholeText(std::string_view text) {
  Lines lines;
  for (std::string_view line : SplitIntoLines(text)) lines.emplace_back(line);
  return lines;
}

// Feeds the text in blocks of `block_size` bytes, as a reader of a stream does.
Lines InBlocks(std::string_view text, std::size_t block_size) {
  Lines lines;
  const auto keep = [&lines](std::string_view line) { lines.emplace_back(line); };
  StreamedLines streamed;
  // The last block is shorter when the text's length is not a multiple of `block_size`.
  for (std::size_t at = 0; at < text.size(); at += block_size) {
    streamed.Add(text.substr(at, block_size), keep);
  }
  // Finish hands over a last line that has no line end.
  streamed.Finish(keep);
  return lines;
}

struct LinesCase {
  const char* name;
  std::string text;
  Lines lines;
};

// Tests are named by their rows; print the name rather than the bytes of the row.
void PrintTo(const LinesCase& row, std::ostream* out) { *out << row.name; }

// Each row pairs a text with the lines it must split into.
class SplitLinesTable : public testing::TestWithParam<LinesCase> {};

TEST_P(SplitLinesTable, WholeTextGivesTheLines) {
  EXPECT_EQ(WholeText(GetParam().text), GetParam().lines);
}

TEST_P(SplitLinesTable, EveryBlockSizeGivesTheSameLines) {
  // Every block size from 1 to the text's length is tried, so each split point is covered,
  // including one between a CR and its LF. An empty text tries none.
  for (std::size_t block_size = 1; block_size <= GetParam().text.size(); ++block_size) {
    EXPECT_EQ(InBlocks(GetParam().text, block_size), GetParam().lines)
        << "block size " << block_size;
  }
}

// The last argument names each test after its row's name, which is why the names use underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLinesTable,
    testing::Values(LinesCase{"empty", "", {}}, LinesCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
                    LinesCase{"lf", "a\nb\n", {"a", "b"}}, LinesCase{"cr", "a\rb\r", {"a", "b"}},
                    LinesCase{"last_line_without_end", "a\r\nb", {"a", "b"}},
                    LinesCase{"lf_cr_gives_an_empty_line", "a\n\rb", {"a", "", "b"}},
                    LinesCase{"cr_cr_lf_gives_an_empty_line", "a\r\r\nb", {"a", "", "b"}},
                    LinesCase{"two_ends_give_an_empty_last_line", "a\r\n\r\n", {"a", ""}},
                    LinesCase{"only_a_line_end", "\r\n", {""}},
                    LinesCase{"blank_lines_inside", "a\n\n\nb", {"a", "", "", "b"}},
                    LinesCase{"byte_order_mark_stays",
                              "\xEF\xBB\xBF"
                              "a\n",
                              {"\xEF\xBB\xBF"
                               "a"}},
                    LinesCase{"mixed_ends", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                    LinesCase{"longer_lines_with_mixed_ends",
                              "first\r\nsecond\rthird\n\r\nlast",
                              {"first", "second", "third", "", "last"}},
                    LinesCase{"lf_far_behind_cr_ends",
                              "a\rb\r\rc\nd\r\ne\n\rf",
                              {"a", "b", "", "c", "d", "e", "", "f"}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

// The return value is the number of bytes taken: 3 for "a\r\n". "bc" is held back, as is the lone
// "\r", which may yet be followed by an LF.
TEST(SplitLines, KeepsAnUnfinishedLineAndATrailingCrForTheNextBlock) {
  Lines lines;
  const auto keep = [&lines](std::string_view line) { lines.emplace_back(line); };
  EXPECT_EQ(SplitLines("a\r\nbc", false, keep), 3u);
  EXPECT_EQ(SplitLines("a\r", false, keep), 0u);
  // Neither held-back piece produced a line, so only "a" was handed over.
  EXPECT_EQ(lines, Lines{"a"});
}

// A line of 100000 bytes comes back whole, both before a line end and as the last line.
TEST(SplitLines, LongLineIsNeverCut) {
  const std::string line(100000, 'x');
  EXPECT_EQ(WholeText(line + "\r\n" + line), (Lines{line, line}));
}

TEST(HoldsNulByte, FindsANulAnywhere) {
  EXPECT_FALSE(HoldsNulByte("abc"));
  // An explicit length is needed because the literal would otherwise stop at its NUL.
  EXPECT_TRUE(HoldsNulByte(std::string_view("ab\0c", 4)));
  EXPECT_TRUE(HoldsNulByte(std::string_view("\0", 1)));
}

}  // namespace
}  // namespace emoconv
