// SPDX-License-Identifier: MIT
// The one rule for control characters: what is one, the first fault of a text, and how both
// programs show them escaped.
#include "conversion/control_characters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace emoconv {
namespace {

// The ranges are checked at their edges. 0x00–0x1F, 0x7F and 0x80–0x9F count as controls; 0x20,
// 0x7E and 0xA0 just outside them do not, and neither do other non-printing code points such as
// 0x2028 and 0xFFFE.
TEST(ControlCharacters, AreC0DeleteAndC1) {
  for (const char32_t c : {0x00, 0x09, 0x0A, 0x1B, 0x1F, 0x7F, 0x80, 0x9B, 0x9F}) {
    // A char32_t cannot be streamed as a number directly, so the cast prints the failing code
    // point as a plain unsigned number.
    EXPECT_TRUE(IsControlCharacter(c)) << static_cast<unsigned>(c);
  }
  for (const char32_t c : {0x20, 0x7E, 0xA0, 0x2028, 0xFFFE}) {
    EXPECT_FALSE(IsControlCharacter(c)) << static_cast<unsigned>(c);
  }
}

TEST(ControlCharacters, FirstFaultOfATextIsFoundWhereItIs) {
  using K = TextFault::Kind;
  // Each row gives the kind of the first fault, the byte offset where it starts, and the control
  // character found there; rows with kNone or kNotUtf8 expect 0 for the character.
  const struct {
    std::string text;
    K kind;
    std::size_t at;
    char32_t character;
  } rows[] = {
      {":)", K::kNone, 0, 0},
      {"\xC5\xBC\xC3\xB3\xC5\x82w", K::kNone, 0, 0},
      {":\x1B[2J", K::kControlCharacter, 1, 0x1B},
      {std::string("a\0b", 3), K::kControlCharacter, 1, 0},
      {"\xC5\xBC\xC2\x9BJ", K::kControlCharacter, 2, 0x9B},
      {"a\xED\xA0\x80\x1B", K::kNotUtf8, 1, 0},  // a surrogate's bytes, before the ESC
      {"a\xFF", K::kNotUtf8, 1, 0},
  };
  for (const auto& row : rows) {
    // The trace shows the row escaped, so a failing row's control bytes never reach the terminal
    // raw.
    SCOPED_TRACE(EscapeControls(row.text));
    const TextFault fault = FirstTextFault(row.text);
    EXPECT_EQ(fault.kind, row.kind);
    EXPECT_EQ(fault.at, row.at);
    EXPECT_EQ(fault.character, row.character);
  }
}

struct EscapeCase {
  const char* name;
  std::string text;
  std::string shown;
};

void PrintTo(const EscapeCase& row, std::ostream* out) { *out << row.name; }

class EscapeTable : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTable, ShowsControlsAndStrayBytesAsHex) {
  EXPECT_EQ(EscapeControls(GetParam().text), GetParam().shown);
}

// Every C0 character, DEL and C1 character is shown as \x and the two hex digits of its code
// point. Valid non-control text passes unchanged, including U+00A0 just past the C1 range. Each
// byte of a stray, cut, overlong or surrogate sequence is shown as \x and that byte's hex value. A
// well-formed C1 character and a lone byte of the same value therefore show alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeTable,
    testing::Values(EscapeCase{"text_passes",
                               "plik \"a.gif\" z\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xF0\x9F\x98\x80",
                               "plik \"a.gif\" z\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xF0\x9F\x98\x80"},
                    EscapeCase{"c0_and_delete", "\x1B]2;T\x07\t\r\x7F",
                               "\\x1B]2;T\\x07\\x09\\x0D\\x7F"},
                    EscapeCase{"nul", std::string("a\0b", 3), "a\\x00b"},
                    EscapeCase{"c1_characters",
                               "\xC2\x80\xC2\x9B"
                               "2J\xC2\x9F",
                               "\\x80\\x9B2J\\x9F"},
                    EscapeCase{"first_after_c1_passes", "\xC2\xA0", "\xC2\xA0"},
                    EscapeCase{"stray_bytes",
                               "\x9B"
                               "2J\xFF",
                               "\\x9B2J\\xFF"},
                    EscapeCase{"cut_sequence", "a\xE2\x82", "a\\xE2\\x82"},
                    EscapeCase{"overlong_escape", "\xC0\x9B", "\\xC0\\x9B"},
                    EscapeCase{"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

// The output holds only printable ASCII and valid non-control text, so a second pass finds nothing
// to escape. Text that already reads as a backslash escape, like the trailing "\x1B" here, passes
// unchanged.
TEST(EscapeControls, EscapingTwiceChangesNothingMore) {
  const std::string once = EscapeControls("\x1B[2J\xC2\x9B\xFF\\x1B");
  EXPECT_EQ(once, "\\x1B[2J\\x9B\\xFF\\x1B");
  EXPECT_EQ(EscapeControls(once), once);
}

}  // namespace
}  // namespace emoconv
