#include "cli/cli_options.h"

#include "cli/network_value.h"
#include "cli/terminal_text.h"
#include "conversion/emoticon_converter.h"
#include "conversion/failure_message.h"

namespace emoconv::cli {
namespace {

constexpr char kUsage[] =
    "Usage: emoconv-cli [--net VALUE] [-o FILE] [INPUT ...]\n"
    "       emoconv-cli --check [INPUT ...]\n"
    "Converts emoticon definition lists into one emoticon list (three lines a record:\n"
    "network value, emoticon text, image file name), each line ended by CR LF.\n"
    "\n"
    "  INPUT           a definition list; standard input when none is given, or for -\n"
    "  --net VALUE     the network value of every record (default -1; may be empty),\n"
    "                  written in Windows-1250\n"
    "  -o, --output FILE\n"
    "                  write the list to FILE, replacing a file only when all went well,\n"
    "                  keeping its owner and permissions (default, or -: standard output)\n"
    "      --check     list the doubtful lines (FILE:LINE: message) instead of\n"
    "                  converting; exit status 3 when there are some\n"
    "      --no-check  convert without counting doubtful lines (faster)\n"
    "  -h, --help      show this help and exit\n"
    "      --version   show the version and exit\n"
    "\n"
    "The status text goes to standard error. Exit status: 0 done, 1 a file could not\n"
    "be read or written, 2 wrong usage, 3 --check found doubtful lines.\n";

constexpr char kVersion[] = "emoconv-cli 1.0.0\n";

ParsedCommandLine UsageError(const std::string& problem) {
  ParsedCommandLine parsed;
  parsed.exit_status = 2;
  parsed.standard_error = "emoconv-cli: " + EscapeControls(problem) +
                          "\nTry 'emoconv-cli --help' for more information.\n";
  return parsed;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view codeset) {
  CliOptions options;
  bool only_inputs_follow = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (only_inputs_follow || arg == "-" || arg.empty() || arg[0] != '-') {
      options.inputs.push_back(arg);
      continue;
    }
    if (arg == "--") {
      only_inputs_follow = true;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      ParsedCommandLine parsed;
      parsed.standard_output = kUsage;
      return parsed;
    }
    if (arg == "--check") {
      options.check = true;
      continue;
    }
    if (arg == "--no-check") {
      options.count_findings = false;
      continue;
    }
    if (arg == "--version") {
      ParsedCommandLine parsed;
      parsed.standard_output = kVersion;
      return parsed;
    }

    // Options with a value: "--net VALUE", "--net=VALUE", "-o FILE", "-oFILE", "--output=FILE".
    std::string name = arg;
    std::optional<std::string> value;
    if (const std::size_t equals = arg.find('=');
        arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    } else if (arg.size() > 2 && arg[1] == 'o') {
      name = "-o";
      value = arg.substr(2);
    }
    if (name != "--net" && name != "-o" && name != "--output") {
      return UsageError("unknown option '" + arg + "'");
    }
    if (!value) {
      if (i + 1 == args.size()) return UsageError("option '" + name + "' needs a value");
      value = args[++i];
    }
    if (name == "--net") {
      std::string problem;
      const std::optional<std::string> bytes = NetworkValueBytes(*value, codeset, problem);
      if (!bytes) return UsageError(problem);
      options.network_value = *bytes;
    } else if (value->empty()) {
      return UsageError("option '" + name + "' needs a file name");
    } else if (*value == "-") {
      options.output_path.reset();
    } else {
      options.output_path = *value;
    }
  }
  if (options.check && options.output_path) {
    return UsageError("--check writes no list, so it takes no output file");
  }
  if (options.check && !options.count_findings) {
    return UsageError("--check and --no-check exclude each other");
  }
  if (!IsOneLine(options.network_value)) return UsageError(std::string(kNetworkValueNotOneLine));
  if (options.inputs.empty()) options.inputs.push_back("-");
  ParsedCommandLine parsed;
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace emoconv::cli
