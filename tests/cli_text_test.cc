// SPDX-License-Identifier: MIT
// Text the command-line tool shows on a terminal, and the network value it reads.
#include <gtest/gtest.h>

#include <ostream>

#include "cli/network_value.h"
#include "cli/terminal_text.h"

namespace emoconv::cli {
namespace {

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

struct NetworkValueCase {
  const char* name;
  std::string argument;
  std::string codeset;
  std::optional<std::string> bytes;
  std::string problem;
};

void PrintTo(const NetworkValueCase& row, std::ostream* out) { *out << row.name; }

class NetworkValueTable : public testing::TestWithParam<NetworkValueCase> {};

TEST_P(NetworkValueTable, IsStoredInWindows1250OrRefusedByName) {
  std::string problem;
  EXPECT_EQ(NetworkValueBytes(GetParam().argument, GetParam().codeset, problem), GetParam().bytes);
  EXPECT_EQ(problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkValueTable,
    testing::Values(
        NetworkValueCase{"polish_in_utf8", "\xC5\xBC\xC5\x82-1", "UTF-8", "\xBF\xB3-1", ""},
        NetworkValueCase{"c_locale_reads_utf8", "\xC5\xBC\xC5\x82", "ANSI_X3.4-1968", "\xBF\xB3",
                         ""},
        NetworkValueCase{"latin2_locale", "\xBF\xB3", "ISO-8859-2", "\xBF\xB3", ""},
        NetworkValueCase{"empty", "", "UTF-8", "", ""},
        NetworkValueCase{"cyrillic", "a\xD0\x96", "UTF-8", std::nullopt,
                         "the network value holds \"\xD0\x96\" (U+0416), a character that the "
                         "Windows-1250 code page cannot store"},
        NetworkValueCase{"emoji", "\xF0\x9F\x98\x80", "UTF-8", std::nullopt,
                         "the network value holds \"\xF0\x9F\x98\x80\" (U+1F600), a character "
                         "that the Windows-1250 code page cannot store"},
        NetworkValueCase{"not_utf8", "\xBF\xB3", "UTF-8", std::nullopt,
                         "the network value is not valid text in the locale's character set "
                         "(UTF-8)"}),
    [](const testing::TestParamInfo<NetworkValueCase>& info) { return info.param.name; });

}  // namespace
}  // namespace emoconv::cli
