// SPDX-License-Identifier: MIT
#include "cli/cli_options.h"

#include "cli/messages.h"
#include "cli/network_value.h"
#include "cli/pack_messages.h"
#include "cli/run_pack.h"
#include "conversion/control_characters.h"
#include "conversion/emoticon_converter.h"
#include "conversion/failure_message.h"
#include "packs/pipeline/open_pack.h"
#include "packs/pipeline/pack_export.h"

namespace emoconv::cli {
namespace {

// Exit status 2 marks a usage error; the problem is escaped of control characters first, because
// it can echo an argument exactly as it was typed.
ParsedCommandLine UsageError(const std::string& problem) {
  ParsedCommandLine parsed;
  parsed.exit_status = 2;
  parsed.standard_error = UsageErrorText(EscapeControls(problem));
  return parsed;
}

}  // namespace

// Reads the arguments in one pass. Help and version return at once and drop any options read
// before them. A later value option overwrites an earlier one, and the checks between options run
// only after the last argument.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view codeset) {
  CliOptions options;
  bool only_inputs_follow = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-", an empty argument or anything not led by '-' is an input; after "--" every
    // argument is, so "-- -x" gives the input "-x".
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
    // Only an argument led by "--" splits, at its first '=': "--pack-name=a=b" gives the value
    // "a=b". "-ofile" gives "-o" with "file"; a bare "-o" is too short for that and takes the next
    // argument.
    if (const std::size_t equals = arg.find('=');
        arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    } else if (arg.size() > 2 && arg[1] == 'o') {
      name = "-o";
      value = arg.substr(2);
    }
    if (name != "--net" && name != "-o" && name != "--output" && name != "--input-encoding" &&
        name != "--from" && name != "--to" && name != "--pack-dir" && name != "--pack-name" &&
        name != "--pack-author" && name != "--pack-description") {
      return UsageError(UnknownOption(arg));
    }
    // The next argument is taken whatever it looks like, so "-o --check" makes "--check" the
    // output path; only the end of the arguments fails.
    if (!value) {
      if (i + 1 == args.size()) return UsageError(OptionNeedsValue(name));
      value = args[++i];
    }
    if (name == "--net") {
      std::string problem;
      const std::optional<std::string> bytes = NetworkValueBytes(*value, codeset, problem);
      if (!bytes) return UsageError(problem);
      options.network_value = *bytes;
    } else if (name == "--input-encoding") {
      if (*value == "utf-8" || *value == "UTF-8") {
        options.input_encoding = InputEncoding::kUtf8;
      } else if (*value == "windows-1250" || *value == "WINDOWS-1250") {
        options.input_encoding = InputEncoding::kWindows1250;
      } else {
        return UsageError(UnknownInputEncoding(*value));
      }
    } else if (name == "--pack-name") {
      options.pack_info.name = *value;
    } else if (name == "--pack-author") {
      options.pack_info.author = *value;
    } else if (name == "--pack-description") {
      options.pack_info.description = *value;
    } else if (name == "--to" && *value == kSheetFormatName) {
      options.to_sheet = true;
      options.to.reset();
    } else if (name == "--from" || name == "--to") {
      const std::optional<PackFormat> format = PackFormatNamed(*value);
      // "--from" takes any named format, "--to" only one that has a writer.
      if (!format || (name == "--to" && FormatEntry(*format).writer == nullptr)) {
        return UsageError(UnknownPackFormat(name, *value));
      }
      (name == "--from" ? options.from : options.to) = format;
      if (name == "--to") options.to_sheet = false;
    } else if (value->empty()) {
      return UsageError(OptionNeedsFileName(name));
    } else if (name == "--pack-dir") {
      options.pack_dir = *value;
    } else if (*value == "-") {
      options.output_path.reset();
    } else {
      options.output_path = *value;
    }
  }
  if (options.check && options.output_path) {
    return UsageError(std::string(kCheckTakesNoOutput));
  }
  if (options.check && !options.count_findings) {
    return UsageError(std::string(kCheckExcludesNoCheck));
  }
  if (options.pack_dir && options.output_path) {
    return UsageError(std::string(kPackDirExcludesOutput));
  }
  if (options.pack_dir && options.check) return UsageError(std::string(kPackDirExcludesCheck));
  // The default "-1" is checked too.
  if (!IsOneLine(options.network_value)) return UsageError(std::string(kNetworkValueNotOneLine));
  if (options.inputs.empty()) options.inputs.push_back("-");
  ParsedCommandLine parsed;
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace emoconv::cli
