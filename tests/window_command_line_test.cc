// SPDX-License-Identifier: MIT
#include "ui/window_command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Action = WindowCommandLine::Action;

// One table row: the arguments after the program name, the action and file ReadWindowCommandLine
// should produce, and a piece its problem text must contain.
struct CommandCase {
  const char* name;
  std::vector<std::string> args;
  Action action;
  std::string file;
  std::string problem_part;  // a part of the usage error's text
};

// Failure output names the row instead of dumping its argument vector.
void PrintTo(const CommandCase& row, std::ostream* out) { *out << row.name; }

class WindowCommandLineTable : public testing::TestWithParam<CommandCase> {};

TEST_P(WindowCommandLineTable, ReadsTheArguments) {
  const WindowCommandLine command = ReadWindowCommandLine(GetParam().args);
  EXPECT_EQ(command.action, GetParam().action);
  EXPECT_EQ(command.file, GetParam().file);
  // Rows without an error give an empty part, and find("") returns 0, so this check passes
  // whenever no problem text is expected.
  EXPECT_NE(command.problem.find(GetParam().problem_part), std::string::npos) << command.problem;
  // Every usage error must point the user to the help option as well as name its cause.
  if (command.action == Action::kUsageError) {
    EXPECT_NE(command.problem.find("emoconv --help"), std::string::npos);
  }
}

// Each row reads its arguments on its own, so earlier rows never affect later ones.
INSTANTIATE_TEST_SUITE_P(
    Rows, WindowCommandLineTable,
    testing::Values(
        CommandCase{"nothing", {}, Action::kOpenWindow, "", ""},
        CommandCase{"a file", {"lista.txt"}, Action::kOpenWindow, "lista.txt", ""},
        CommandCase{"help", {"--help"}, Action::kHelp, "", ""},
        CommandCase{"short help", {"-h"}, Action::kHelp, "", ""},
        CommandCase{"version", {"--version"}, Action::kVersion, "", ""},
        CommandCase{"help after a file", {"lista.txt", "--help"}, Action::kHelp, "", ""},
        // Before Qt has taken its options out, --help must still win over them.
        CommandCase{
            "help among Qt's options", {"-platform", "xcb", "--help"}, Action::kHelp, "", ""},
        CommandCase{"a file named like an option after --",
                    {"--", "--help"},
                    Action::kOpenWindow,
                    "--help",
                    ""},
        CommandCase{"standard input's dash is a file", {"-"}, Action::kOpenWindow, "-", ""},
        CommandCase{"unknown option", {"--halp"}, Action::kUsageError, "", "'--halp'"},
        CommandCase{"an option with control characters is not repeated",
                    {"--\x1b]0;x\x07"},
                    Action::kUsageError,
                    "",
                    "unknown option\n"},
        CommandCase{"two files", {"a.txt", "b.txt"}, Action::kUsageError, "", "one file"}),
    [](const testing::TestParamInfo<CommandCase>& info) {
      // Googletest accepts only letters, digits and underscores in parameter names, so every other
      // byte becomes '_'. For example, "a file named like an option after --" becomes
      // "a_file_named_like_an_option_after___". The cast to unsigned char keeps isalnum defined
      // for bytes above 127.
      std::string name = info.param.name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// The window's version text must be built from the same EMOCONV_VERSION the build defines, ending
// in a newline.
TEST(WindowCommandLine, VersionIsTheProjectVersion) {
  EXPECT_EQ(kWindowVersion, std::string("emoconv ") + EMOCONV_VERSION + "\n");
}

}  // namespace
