// SPDX-License-Identifier: MIT
// The network value the command-line tool reads.
#include <gtest/gtest.h>

#include <ostream>

#include "cli/network_value.h"

namespace emoconv::cli {
namespace {

struct NetworkValueCase {
  const char* name;
  std::string argument;
  std::string codeset;
  std::optional<std::string> bytes;
  std::string problem;
};

void PrintTo(const NetworkValueCase& row, std::ostream* out) { *out << row.name; }

class NetworkValueTable : public testing::TestWithParam<NetworkValueCase> {};

// The argument, taken in the locale's character set named by `codeset`, must come back as the
// expected Windows-1250 bytes, or as nullopt together with the exact message written into
// `problem`.
TEST_P(NetworkValueTable, IsStoredInWindows1250OrRefusedByName) {
  // Starts empty, so an accepted value must also leave it empty for the second check to pass.
  std::string problem;
  EXPECT_EQ(NetworkValueBytes(GetParam().argument, GetParam().codeset, problem), GetParam().bytes);
  EXPECT_EQ(problem, GetParam().problem);
}

// The rows show three things: a C locale's set name is still read as UTF-8, bytes valid under the
// ISO-8859-2 set pass through unchanged, and the same bytes under UTF-8 are refused as invalid. A
// refusal names the first character the code page lacks, both as text and as its code point, and
// an empty value gives empty bytes with no problem.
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
