// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// What `emoconv`'s command line asks for.
struct WindowCommandLine {
  enum class Action {
    kOpenWindow,  ///< show the window, opening `file` at once when there is one
    kHelp,        ///< print `kWindowUsage` and exit
    kVersion,     ///< print `kWindowVersion` and exit
    kUsageError,  ///< print `problem` and exit with status 2
  };
  Action action = Action::kOpenWindow;
  std::string file;
  std::string problem;
};

/// What `emoconv --help` prints.
inline constexpr std::string_view kWindowUsage =
    "Usage: emoconv [FILE]\n"
    "Opens the emoticon list converter's window; with FILE, opens that definition list\n"
    "and converts it at once. emoconv-cli converts without a window.\n"
    "\n"
    "  -h, --help      show this help and exit\n"
    "      --version   show the version and exit\n"
    "\n"
    "Qt's own options (-platform NAME, -style NAME, ...) are taken too.\n";

/// What `emoconv --version` prints.
inline constexpr std::string_view kWindowVersion = "emoconv " EMOCONV_VERSION "\n";

/// Reads the arguments after the program's name. `--help` and `--version` win wherever they
/// stand, so they answer before anything needs a display, even among Qt's own options; any
/// other option, and a second file, is a usage error once Qt has taken its own options out.
/// "--" ends the options: `emoconv -- -list.txt` opens "-list.txt".
WindowCommandLine ReadWindowCommandLine(const std::vector<std::string>& args);
