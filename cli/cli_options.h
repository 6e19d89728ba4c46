// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packs/model/pack.h"

namespace emoconv::cli {

/// How the input lists are written.
enum class InputEncoding {
  kWindows1250,  ///< the lists' own code page: the bytes are taken as they are
  kUtf8,         ///< converted into the lists' code page before anything else
};

/// What one run of the converter is asked to do.
struct CliOptions {
  std::string network_value = "-1";        ///< Windows-1250 bytes, like the lists
  std::optional<std::string> output_path;  ///< none (or "-"): standard output
  std::vector<std::string> inputs;         ///< "-" is standard input; none: standard input
  bool check = false;                      ///< report doubtful lines instead of converting
  bool count_findings = true;              ///< a conversion counts doubtful lines too
  InputEncoding input_encoding = InputEncoding::kWindows1250;
  std::optional<PackFormat> from;       ///< the input's format; none: found from the input
  std::optional<PackFormat> to;         ///< the list's format; none: the messenger's list
  std::optional<std::string> pack_dir;  ///< a folder to write the list and its pictures into
  bool to_sheet = false;  ///< --to html: the sheet to look at instead of a list or a pack
  PackInfo pack_info;     ///< --pack-name, ...: what the written pack says where the input has none
};

/// The outcome of reading the command line: either options to run with, or an exit status
/// with the text to print (help or version on standard output, a usage error on standard
/// error).
struct ParsedCommandLine {
  std::optional<CliOptions> options;
  int exit_status = 0;
  std::string standard_output;
  std::string standard_error;
};

/// Reads the arguments that follow the program name. `codeset` is the locale's character set
/// (as nl_langinfo(CODESET) names it), in which the network value is given.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   std::string_view codeset = "UTF-8");

}  // namespace emoconv::cli
