// SPDX-License-Identifier: MIT
#include "ui/window_command_line.h"

#include <algorithm>

namespace {

/// How an unknown option is named in the message: as typed when it is plain printable ASCII;
/// otherwise not repeated, so that its bytes cannot act on the terminal.
std::string OptionShown(const std::string& option) {
  const bool printable =
      std::all_of(option.begin(), option.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  return printable ? "unknown option '" + option + "'" : "unknown option";
}

}  // namespace

WindowCommandLine ReadWindowCommandLine(const std::vector<std::string>& args) {
  WindowCommandLine command;
  std::vector<std::string> files;
  bool only_files_follow = false;
  for (const std::string& arg : args) {
    if (only_files_follow || arg == "-" || arg.empty() || arg[0] != '-') {
      files.push_back(arg);
    } else if (arg == "--") {
      only_files_follow = true;
    } else if (arg == "-h" || arg == "--help") {
      return {WindowCommandLine::Action::kHelp, {}, {}};
    } else if (arg == "--version") {
      return {WindowCommandLine::Action::kVersion, {}, {}};
    } else if (command.problem.empty()) {
      command.problem = OptionShown(arg);
    }
  }
  if (command.problem.empty() && files.size() > 1) {
    command.problem = "one file at a time, not " + std::to_string(files.size());
  }
  if (!command.problem.empty()) {
    command.action = WindowCommandLine::Action::kUsageError;
    command.problem =
        "emoconv: " + command.problem + "\nTry 'emoconv --help' for more information.\n";
    return command;
  }
  if (!files.empty()) command.file = files.front();
  return command;
}
