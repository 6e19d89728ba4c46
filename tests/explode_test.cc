// SPDX-License-Identifier: MIT
#include "conversion/explode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

namespace emoconv {
namespace {

// A row for Explode: the separator, the text and the fields expected.
struct ExplodeCase {
  const char* name;
  std::string separator;
  std::string text;
  TExplodeArray fields;
};

// Tests are named by their rows; print the name rather than the bytes of the row.
void PrintTo(const ExplodeCase& row, std::ostream* out) { *out << row.name; }

class ExplodeTable : public testing::TestWithParam<ExplodeCase> {};

TEST_P(ExplodeTable, GivesTheFields) {
  TExplodeArray result;
  Explode(GetParam().separator, GetParam().text, result);
  EXPECT_EQ(result, GetParam().fields);
}

// n separators give n+1 fields, empty ones kept, so an empty text gives one empty field. An empty
// separator splits nothing, quotes and parentheses mean nothing, and bytes match exactly with case
// counted. Matches are taken left to right without overlap: "aaab" split on "aa" gives "" and then
// "ab".
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplodeTable,
    testing::Values(ExplodeCase{"three_fields", ",", "a,b,c", {"a", "b", "c"}},
                    ExplodeCase{"empty_text", ",", "", {""}},
                    ExplodeCase{"no_separator", ",", "abc", {"abc"}},
                    ExplodeCase{"empty_field_inside", ",", "a,,b", {"a", "", "b"}},
                    ExplodeCase{"leading_separator", ",", ",a", {"", "a"}},
                    ExplodeCase{"trailing_separator", ",", "a,", {"a", ""}},
                    ExplodeCase{"separator_only", ",", ",", {"", ""}},
                    ExplodeCase{"quotes_and_parentheses_are_plain",
                                ",",
                                "(\"x\",\"y\"),\"z.gif\"",
                                {"(\"x\"", "\"y\")", "\"z.gif\""}},
                    ExplodeCase{"empty_separator", "", "a,b", {"a,b"}},
                    ExplodeCase{"long_separator_without_overlap", "aa", "aaab", {"", "ab"}},
                    ExplodeCase{"bytes_compared_exactly", "X", "axbXc", {"axb", "c"}}),
    [](const testing::TestParamInfo<ExplodeCase>& info) { return info.param.name; });

// The result is cleared before it is filled, so the four fields of the first call do not remain.
TEST(Explode, ReplacesWhatTheResultHeld) {
  TExplodeArray result;
  Explode(",", "a,b,c,d", result);
  Explode(",", "x", result);
  EXPECT_EQ(result, TExplodeArray{"x"});
}

// The split as the defining loop does it: cut off the part before each separator and search
// the rest again from its start.
TExplodeArray ReferenceExplode(const std::string& separator, std::string work) {
  TExplodeArray result;
  // The empty separator is checked first, because find("") matches at 0 and the loop would never
  // end.
  std::size_t p = separator.empty() ? std::string::npos : work.find(separator);
  while (p != std::string::npos) {
    result.push_back(work.substr(0, p));
    // The search starts again after the whole separator, so a match overlapping the one just cut
    // is never taken.
    work = work.substr(p + separator.size());
    p = work.find(separator);
  }
  result.push_back(work);
  return result;
}

// The fixed seed 7 makes the 2000 random texts the same on every run. ',' appears twice in the
// alphabet so that separators turn up often, and the separators cycle through ",,", "," and ",a",
// including ones that can overlap.
TEST(Explode, AgreesWithTheDefiningLoopOnRandomTexts) {
  std::mt19937 random(7);
  const std::string alphabet = ",,a(\")~b";
  for (int round = 0; round < 2000; ++round) {
    // Each text is 0 to 23 bytes long.
    std::string text(random() % 24, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    const std::string separator = round % 3 == 0 ? ",," : round % 3 == 1 ? "," : ",a";
    TExplodeArray result;
    Explode(separator, text, result);
    ASSERT_EQ(result, ReferenceExplode(separator, text)) << "text: " << text;
  }
}

}  // namespace
}  // namespace emoconv
