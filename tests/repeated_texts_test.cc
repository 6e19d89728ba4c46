// SPDX-License-Identifier: MIT
#include "conversion/repeated_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace emoconv {
namespace {

struct Definition {
  std::string text;
  std::size_t line;
};

// The bounded count must agree with the full report on every list it holds whole: texts
// repeated on one line, on many lines, in runs and scattered.
TEST(RepeatedTexts, CountAgreesWithTheReport) {
  const std::vector<std::vector<Definition>> lists = {
      {},
      {{"a", 1}, {"b", 2}},
      {{"a", 1}, {"a", 1}},
      {{"a", 1}, {"a", 1}, {"a", 2}, {"b", 2}, {"b", 3}, {"a", 3}},
      {{"x", 1}, {"y", 1}, {"x", 2}, {"y", 2}, {"x", 2}, {"z", 4}, {"x", 5}},
  };
  for (const std::vector<Definition>& list : lists) {
    RepeatedTexts report;
    RepeatedTextCounter counter(100);
    for (const Definition& d : list) {
      report.Add(d.text, Place{0, d.line});
      counter.Add(d.text, d.line);
    }
    FindingList findings;
    EXPECT_EQ(report.AppendFindings(findings), counter.count());
    EXPECT_EQ(findings.size(), counter.count());
    EXPECT_FALSE(counter.incomplete());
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
