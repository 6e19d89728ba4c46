// SPDX-License-Identifier: MIT
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <ostream>

namespace emoconv::cli {
namespace {

using Args = std::vector<std::string>;

// One row of the table: the arguments given to ParseCommandLine and what the parsed options must
// hold afterwards; output_path is nullopt where no -o or --output is given. The name becomes the
// test's name through the lambda below, so each must be unique and made of letters, digits and
// underscores.
struct OptionsCase {
  const char* name;
  Args args;
  std::string network_value;
  std::optional<std::string> output_path;
  Args inputs;
};

// Tests are named by their rows; print the name rather than the bytes of the row.
void PrintTo(const OptionsCase& row, std::ostream* out) { *out << row.name; }

// Each OptionsCase row becomes one ReadsTheOptions test.
class ParseOptionsTable : public testing::TestWithParam<OptionsCase> {};

// The ASSERT ends the row when parsing failed, printing the message, so the EXPECTs below never
// read an empty optional. Rows with no --net expect "-1" and rows with no input expect {"-"},
// standard input.
TEST_P(ParseOptionsTable, ReadsTheOptions) {
  const ParsedCommandLine parsed = ParseCommandLine(GetParam().args);
  ASSERT_TRUE(parsed.options) << parsed.standard_error;
  EXPECT_EQ(parsed.options->network_value, GetParam().network_value);
  EXPECT_EQ(parsed.options->output_path, GetParam().output_path);
  EXPECT_EQ(parsed.options->inputs, GetParam().inputs);
}

// "--net=" yields an empty value, while "--net" as the last argument is a usage error (see the
// next table); after "--" every argument is an input, even "-o"; a value after "--net" is taken
// whole, even "-5".
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseOptionsTable,
    testing::Values(
        OptionsCase{"nothing_reads_standard_input", {}, "-1", std::nullopt, {"-"}},
        OptionsCase{"inputs_in_order",
                    {"b.txt", "-", "a.txt"},
                    "-1",
                    std::nullopt,
                    {"b.txt", "-", "a.txt"}},
        OptionsCase{"net_and_output",
                    {"--net", "7", "-o", "out.txt", "in.txt"},
                    "7",
                    "out.txt",
                    {"in.txt"}},
        OptionsCase{"joined_forms", {"--net=", "--output=o.txt", "in"}, "", "o.txt", {"in"}},
        OptionsCase{"short_output_joined", {"-oout.txt"}, "-1", "out.txt", {"-"}},
        OptionsCase{"empty_net_value", {"--net", "", "x"}, "", std::nullopt, {"x"}},
        OptionsCase{"net_value_may_start_with_a_dash", {"--net", "-5"}, "-5", std::nullopt, {"-"}},
        OptionsCase{"double_dash_ends_options",
                    {"--", "-o", "--net"},
                    "-1",
                    std::nullopt,
                    {"-o", "--net"}}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return info.param.name; });

// One command line that parsing must reject, with the message it must give.
struct UsageErrorCase {
  const char* name;
  Args args;
  std::string problem;  // what the message says between "emoconv-cli: " and the hint
};

void PrintTo(const UsageErrorCase& row, std::ostream* out) { *out << row.name; }

class UsageErrorTable : public testing::TestWithParam<UsageErrorCase> {};

// Every rejected row must leave no options, exit with 2, print nothing on standard output and put
// exactly two lines on standard error; for {"-x"} that is "emoconv-cli: unknown option '-x'" and
// then the hint line.
TEST_P(UsageErrorTable, ExitsWithTwoNamingTheProblem) {
  const ParsedCommandLine parsed = ParseCommandLine(GetParam().args);
  EXPECT_FALSE(parsed.options);
  EXPECT_EQ(parsed.exit_status, 2);
  EXPECT_EQ(parsed.standard_output, "");
  EXPECT_EQ(parsed.standard_error, "emoconv-cli: " + GetParam().problem +
                                       "\nTry 'emoconv-cli --help' for more information.\n");
}

// "-o" with no value at all and "-o" with an empty value give different messages; the two check
// options clash in either order, and a line end anywhere in the network value is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrorTable,
    testing::Values(
        UsageErrorCase{"unknown_long_option", {"--bogus"}, "unknown option '--bogus'"},
        UsageErrorCase{"unknown_short_option", {"-x"}, "unknown option '-x'"},
        UsageErrorCase{"net_without_value", {"--net"}, "option '--net' needs a value"},
        UsageErrorCase{"output_without_value", {"-o"}, "option '-o' needs a value"},
        UsageErrorCase{"output_empty", {"-o", ""}, "option '-o' needs a file name"},
        UsageErrorCase{"output_joined_empty", {"--output="}, "option '--output' needs a file name"},
        UsageErrorCase{"unknown_input_encoding",
                       {"--input-encoding", "latin-2"},
                       "unknown input encoding 'latin-2' (known: windows-1250, utf-8)"},
        UsageErrorCase{"input_encoding_without_value",
                       {"--input-encoding"},
                       "option '--input-encoding' needs a value"},
        // A check writes no list: an output file would be left as it was, or emptied.
        UsageErrorCase{"check_with_an_output_file",
                       {"--check", "-o", "out.txt", "in.txt"},
                       "--check writes no list, so it takes no output file"},
        UsageErrorCase{"check_with_no_check",
                       {"in.txt", "--no-check", "--check"},
                       "--check and --no-check exclude each other"},
        // Every record would be split into more than three lines.
        UsageErrorCase{"net_value_with_a_line_feed",
                       {"--net", "1\n2", "in.txt"},
                       "The network value holds a line end, which would split every record into "
                       "more than three lines"},
        UsageErrorCase{"net_value_with_a_carriage_return",
                       {"--net=1\r", "in.txt"},
                       "The network value holds a line end, which would split every record into "
                       "more than three lines"}),
    [](const testing::TestParamInfo<UsageErrorCase>& info) { return info.param.name; });

// Reading options-> directly relies on each of these command lines being accepted. The encoding
// name is matched whatever its case ("UTF-8"), and where it is given twice the last one counts.
TEST(ParseCommandLine, InputEncodingIsWindows1250UnlessUtf8IsAskedFor) {
  EXPECT_EQ(ParseCommandLine({"in.txt"}).options->input_encoding, InputEncoding::kWindows1250);
  EXPECT_EQ(ParseCommandLine({"--input-encoding", "utf-8", "in.txt"}).options->input_encoding,
            InputEncoding::kUtf8);
  EXPECT_EQ(ParseCommandLine({"--input-encoding=UTF-8", "--check"}).options->input_encoding,
            InputEncoding::kUtf8);
  EXPECT_EQ(ParseCommandLine({"--input-encoding=utf-8", "--input-encoding=windows-1250"})
                .options->input_encoding,
            InputEncoding::kWindows1250);
}

// --help wins even after an input: no options and exit status 0. rfind(..., 0) == 0 checks that
// the usage text starts the output; the version line joins string literals at compile time.
TEST(ParseCommandLine, HelpAndVersionGoToStandardOutput) {
  const ParsedCommandLine help = ParseCommandLine({"in.txt", "--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_EQ(help.standard_output.rfind("Usage: emoconv-cli", 0), 0u);
  const ParsedCommandLine version = ParseCommandLine({"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.standard_output, "emoconv-cli " EMOCONV_VERSION "\n");
}

}  // namespace
}  // namespace emoconv::cli
