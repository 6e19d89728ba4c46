// SPDX-License-Identifier: MIT
#include "conversion/repeated_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace emoconv {
namespace {

struct Definition {
  std::size_t list;
  std::size_t line;  ///< from 1 in every list
  std::string text;
};

/// Numbers a line over every list, as a conversion counts them: in order, never twice.
std::uint64_t LineInAllLists(const Definition& d) { return d.list * 1000 + d.line; }

/// How many findings the full report gives.
std::size_t ReportedCount(const std::vector<Definition>& definitions) {
  RepeatedTexts report;
  for (const Definition& d : definitions) report.Add(d.text, Place{d.list, d.line});
  FindingList findings;
  return report.AppendFindings(findings);
}

/// The bounded count, with runs of `run_size` definitions.
RepeatedTextCounter Counted(const std::vector<Definition>& definitions, std::size_t max_texts,
                            std::size_t run_size) {
  RepeatedTextCounter counter(max_texts, run_size);
  for (const Definition& d : definitions) counter.Add(d.text, LineInAllLists(d));
  counter.Finish();
  return counter;
}

/// Runs of one definition, of a few, and as a conversion gathers them: lines split between runs
/// and runs that hold many lines.
const std::size_t kRunSizes[] = {1, 2, 3, 5, RepeatedTextCounter::kRunSize};

// The bounded count must agree with the full report on every list it holds whole: texts
// repeated on one line, on many lines, in several lists, however the runs cut the lines.
TEST(RepeatedTexts, CountAgreesWithTheReport) {
  struct Case {
    const char* name;
    std::vector<Definition> definitions;
    std::size_t findings;
  };
  const std::vector<Case> cases = {
      {"no texts", {}, 0},
      {"different texts", {{0, 1, "a"}, {0, 2, "b"}}, 0},
      {"one text twice on one line", {{0, 1, "a"}, {0, 1, "a"}}, 1},
      {"three times on one line, then on another",
       {{0, 1, "a"}, {0, 1, "a"}, {0, 1, "a"}, {0, 2, "a"}},
       2},
      {"on three lines", {{0, 1, "a"}, {0, 2, "a"}, {0, 3, "a"}}, 3},
      {"two texts on the same lines",
       {{0, 1, "a"}, {0, 1, "a"}, {0, 2, "a"}, {0, 2, "b"}, {0, 3, "b"}, {0, 3, "a"}},
       5},
      {"interleaved",
       {{0, 1, "x"}, {0, 1, "y"}, {0, 2, "x"}, {0, 2, "y"}, {0, 2, "x"}, {0, 4, "z"}, {0, 5, "x"}},
       5},
      {"a long line repeating some of its texts",
       {{0, 1, "a"},
        {0, 1, "b"},
        {0, 1, "c"},
        {0, 1, "a"},
        {0, 1, "d"},
        {0, 1, "b"},
        {0, 1, "a"},
        {0, 2, "c"}},
       4},
      {"the same line number in two lists", {{0, 1, "a"}, {1, 1, "a"}}, 2},
      {"twice on a line of the second list",
       {{0, 1, "a"}, {1, 1, "b"}, {1, 2, "a"}, {1, 2, "a"}, {1, 3, "b"}},
       4},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(ReportedCount(c.definitions), c.findings) << c.name;
    for (const std::size_t run_size : kRunSizes) {
      const RepeatedTextCounter counter = Counted(c.definitions, 100, run_size);
      EXPECT_EQ(counter.count(), c.findings) << c.name << ", runs of " << run_size;
      EXPECT_FALSE(counter.incomplete()) << c.name << ", runs of " << run_size;
    }
  }
}

// Lists made at random, small enough to repeat texts often: lines of one to four texts of a
// dozen, some lines holding a text twice, in three lists.
TEST(RepeatedTexts, CountAgreesWithTheReportOnListsMadeAtRandom) {
  std::mt19937 random(20240601);
  for (int round = 0; round < 200; ++round) {
    std::vector<Definition> definitions;
    const std::size_t texts = 1 + random() % 12;
    for (std::size_t list = 0; list < 3; ++list) {
      const std::size_t lines = random() % 30;
      for (std::size_t line = 1; line <= lines; ++line) {
        for (std::size_t n = 1 + random() % 4; n > 0; --n) {
          definitions.push_back({list, line, "t" + std::to_string(random() % texts)});
        }
      }
    }
    const std::size_t reported = ReportedCount(definitions);
    for (const std::size_t run_size : {std::size_t{1}, std::size_t{2}, std::size_t{7},
                                       std::size_t{64}, RepeatedTextCounter::kRunSize}) {
      const RepeatedTextCounter counter = Counted(definitions, 12, run_size);
      ASSERT_EQ(counter.count(), reported) << "round " << round << ", runs of " << run_size;
      ASSERT_FALSE(counter.incomplete());
    }
  }
}

// Past its room the table takes no more texts; those it holds are counted to the end.
TEST(RepeatedTexts, CountPastTheTablesRoom) {
  struct Case {
    const char* name;
    std::size_t max_texts;
    std::vector<Definition> definitions;
    std::size_t findings;
  };
  const std::vector<Case> cases = {
      {"a text after the table is full is not counted",
       2,
       {{0, 1, "a"}, {0, 2, "b"}, {0, 3, "c"}, {0, 4, "c"}, {0, 5, "a"}},
       2},
      {"the texts held are counted to the end",
       2,
       {{0, 1, "a"}, {0, 2, "b"}, {0, 3, "c"}, {0, 4, "a"}, {0, 5, "b"}, {1, 1, "a"}},
       5},
      // Either "b" or "c" is held, and each is on two lines.
      {"the line where the table fills gives some of its texts",
       2,
       {{0, 1, "a"}, {0, 2, "b"}, {0, 2, "c"}, {0, 3, "b"}, {0, 4, "c"}},
       2},
      {"a text twice on the line where the table fills",
       2,
       {{0, 1, "a"}, {0, 2, "b"}, {0, 2, "b"}, {0, 3, "c"}, {0, 3, "c"}, {0, 4, "b"}},
       2},
      {"a table of no room", 0, {{0, 1, "a"}, {0, 2, "a"}}, 0},
  };
  for (const Case& c : cases) {
    for (const std::size_t run_size : kRunSizes) {
      const RepeatedTextCounter counter = Counted(c.definitions, c.max_texts, run_size);
      EXPECT_EQ(counter.count(), c.findings) << c.name << ", runs of " << run_size;
      EXPECT_TRUE(counter.incomplete()) << c.name << ", runs of " << run_size;
    }
  }
}

TEST(RepeatedTexts, LongAndSimilarTextsAreToldApart) {
  const std::string long_text(100000, 'x');
  RepeatedTexts report;
  RepeatedTextCounter counter(100);
  const std::vector<std::string> texts = {long_text, long_text + "y", "xy", "yx", long_text};
  for (std::size_t line = 0; line < texts.size(); ++line) {
    report.Add(texts[line], Place{0, line + 1});
    counter.Add(texts[line], line + 1);
  }
  counter.Finish();
  FindingList findings;
  ASSERT_EQ(report.AppendFindings(findings), 2u);
  EXPECT_EQ(counter.count(), 2u);
  EXPECT_EQ(findings[0].line, 1u);
  EXPECT_EQ(findings[1].line, 5u);
  EXPECT_EQ(findings[1].text, long_text);
  EXPECT_EQ(findings[1].number, 2u);
}

}  // namespace
}  // namespace emoconv
