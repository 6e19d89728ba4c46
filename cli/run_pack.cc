// SPDX-License-Identifier: MIT
#include "cli/run_pack.h"

#include <optional>
#include <string>
#include <vector>

#include "cli/messages.h"
#include "cli/output_target.h"
#include "cli/pack_folder.h"
#include "cli/pack_messages.h"
#include "cli/picture_bytes.h"
#include "cli/report_writer.h"
#include "cli/terminal_text.h"
#include "conversion/cp1250.h"
#include "conversion/emoticon_converter.h"
#include "packs/definition_list_writer.h"
#include "packs/pack_check.h"
#include "packs/pack_source.h"
#include "packs/pack_text.h"

namespace emoconv::cli {
namespace {

constexpr int kExitFindings = 3;

int Failure(std::FILE* messages, const std::string& message) {
  std::fprintf(messages, "%s\n", EscapeControls(message).c_str());
  return 1;
}

PackNaming NamingOf(const std::string& path, bool single_file) {
  PackNaming naming;
  naming.pack = path;
  if (!single_file) {
    naming.prefix = path.empty() || path.back() == '/' ? path : path + "/";
  } else {
    const std::size_t slash = path.rfind('/');
    naming.prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  }
  return naming;
}

}  // namespace

bool CanWritePackFormat(PackFormat format) {
  return format == PackFormat::kZelvo || format == PackFormat::kDefinitions;
}

bool IsPackRun(const CliOptions& options) {
  if (options.pack_dir || options.to) return true;
  if (options.from) return *options.from != PackFormat::kDefinitions;
  for (const std::string& input : options.inputs) {
    if (input != "-" && IsPackPath(input)) return true;
  }
  return false;
}

int RunPack(const CliOptions& options, std::FILE* report, std::FILE* messages) {
  if (options.inputs.size() != 1) {
    std::fputs(UsageErrorText(kPackAlone).c_str(), messages);
    return 2;
  }
  const std::string& path = options.inputs[0];
  if (path == "-") {
    std::fputs(UsageErrorText(kPackNotFromStandardInput).c_str(), messages);
    return 2;
  }
  PackFailure failure;
  const std::optional<OpenedPack> opened = OpenPack(path, options.from, failure);
  const PackNaming naming = NamingOf(path, opened && opened->single_file);
  if (!opened) return Failure(messages, PackFailureText(failure, naming));
  const PackReading reading = ReadPack(*opened);
  if (reading.failure) return Failure(messages, PackFailureText(*reading.failure, naming));

  const bool definitions = options.to == PackFormat::kDefinitions;
  const std::string list_name = definitions ? "emotki.txt" : "emotki.lst";
  PackPictureInspector inspector;
  PackCheckOptions check_options;
  check_options.leave_out_missing = options.pack_dir.has_value();
  check_options.inspector = options.count_findings ? &inspector : nullptr;
  if (options.pack_dir) check_options.reserved_name = list_name;
  CheckedPack checked =
      CheckPack(reading, *opened->files, FolderOfPath(opened->definition_file), check_options);
  std::string list;
  if (definitions) {
    list = DefinitionListOf(checked, reading.pack, checked.findings);
  } else {
    list = MessengerListOf(checked, options.network_value);
  }

  std::FILE* findings_out = options.check ? report : messages;
  ReportWriter out(findings_out, options.check ? std::string(kStandardOutputName)
                                               : std::string("(standard error)"));
  for (const PackFinding& finding : checked.findings) {
    out.Line(PackPlaceText(finding.place, naming) + ": " + PackFindingText(finding, naming));
  }
  out.Line(PackSummaryText(checked.summary));
  if (options.check) {
    out.Line(ReportSummary(checked.findings.size()));
    if (!out.Finish()) return Failure(messages, out.failure());
    return checked.findings.empty() ? 0 : kExitFindings;
  }
  out.Finish();

  if (options.pack_dir) {
    std::string written_failure;
    if (!WritePackFolder(*options.pack_dir, list_name, list, checked, *opened->files,
                         written_failure)) {
      return Failure(messages, written_failure);
    }
  } else {
    OutputTarget output;
    if (options.output_path) {
      if (!output.OpenReplacing(*options.output_path)) return Failure(messages, output.failure());
    } else {
      output.OpenStandardOutput();
    }
    if (!output.Write(list) || !output.Commit()) return Failure(messages, output.failure());
  }
  if (!definitions) {
    std::size_t records = 0;
    for (const CheckedEmoticon& emoticon : checked.emoticons) records += emoticon.texts.size();
    std::fprintf(messages, "%s\n", EscapeControls(Cp1250ToUtf8(StatusText(records * 3))).c_str());
  }
  return 0;
}

}  // namespace emoconv::cli
