// SPDX-License-Identifier: MIT
#include "cli/run_pack.h"

#include <optional>
#include <string>
#include <vector>

#include "cli/messages.h"
#include "cli/pack_messages.h"
#include "cli/pack_write.h"
#include "cli/report_writer.h"
#include "conversion/control_characters.h"
#include "conversion/cp1250.h"
#include "conversion/emoticon_converter.h"
#include "imaging/pack_pictures.h"
#include "packs/check/pack_check.h"
#include "packs/model/pack_text.h"
#include "packs/output/pack_archive.h"
#include "packs/pipeline/open_pack.h"
#include "packs/pipeline/pack_export.h"
#include "packs/pipeline/pack_formats.h"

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

// The request for a pack format of its own, or the sheet: written as the pack was read, since
// each format holds other texts than the messenger's list.
PackWriteRequest WriteRequestOf(const CliOptions& options) {
  PackWriteRequest request;
  request.format = options.to_sheet
                       ? std::string(kSheetFormatName)
                       : std::string(PackFormatName(options.to.value_or(PackFormat::kZelvo)));
  request.pack_dir = options.pack_dir;
  request.output_path = options.output_path;
  request.network_value = options.network_value;
  request.defaults = options.pack_info;
  // A pack without a name of its own is named after its file or folder.
  if (request.defaults.name.empty()) {
    std::string name = options.inputs.front();
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    name = name.substr(name.rfind('/') + 1);
    request.defaults.name = name.substr(0, name.find('.'));
  }
  return request;
}

// The check's findings about each emoticon, worded, for the sheet.
std::vector<std::vector<std::string>> WordedFindingsByEmoticon(
    const Pack& pack, const std::vector<PackFinding>& findings, const PackNaming& naming) {
  std::vector<std::vector<std::string>> worded;
  for (const std::vector<std::size_t>& indices : FindingsByEmoticon(pack, findings)) {
    std::vector<std::string>& texts = worded.emplace_back();
    for (const std::size_t f : indices) texts.push_back(PackFindingText(findings[f], naming));
  }
  return worded;
}

}  // namespace

bool IsPackRun(const CliOptions& options) {
  if (options.pack_dir || options.to || options.to_sheet) return true;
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

  // The messenger's own lists take what reaches the messenger, after the check; another pack
  // format holds what the messenger cannot, and its writer names what it drops.
  const PackFormat target = options.to.value_or(PackFormat::kZelvo);
  const bool for_messenger = !options.to_sheet && FormatEntry(target).list_alone;
  imaging::PackPictureInspector inspector;
  PackCheckOptions check_options;
  check_options.leave_out_missing =
      for_messenger && (options.pack_dir ||
                        ArchiveKindOfName(options.output_path.value_or("")) != ArchiveKind::kNone);
  check_options.inspector = options.count_findings ? &inspector : nullptr;
  const CheckedPack checked = CheckPack(reading, *opened->files, check_options);

  std::FILE* findings_out = options.check ? report : messages;
  ReportWriter out(findings_out, options.check ? std::string(kStandardOutputName)
                                               : std::string("(standard error)"));
  for (const PackFinding& finding : checked.findings) {
    // Written in another format, the pack keeps what the list would lose; its writer names
    // what that format cannot hold.
    if (!for_messenger && !options.check && TellsOfTheMessengersList(finding.kind)) continue;
    out.Line(PackPlaceText(finding.place, naming) + ": " + PackFindingText(finding, naming));
  }
  if (for_messenger) out.Line(PackSummaryText(checked.summary));
  if (options.check) {
    // Against another format, what writing it would leave out or break is said too.
    std::vector<std::string> notes;
    if (!for_messenger && !options.to_sheet) {
      PackWriteRequest request = WriteRequestOf(options);
      request.naming = naming;
      notes = WriteNoteLines(reading.pack, *opened->files, request, inspector);
    }
    for (const std::string& note : notes) out.Line(note);
    out.Line(ReportSummary(checked.findings.size() + notes.size()));
    if (!out.Finish()) return Failure(messages, out.failure());
    return checked.findings.empty() && notes.empty() ? 0 : kExitFindings;
  }
  out.Finish();

  const Pack& pack = for_messenger ? checked.pack : reading.pack;
  PackWriteRequest request = WriteRequestOf(options);
  request.naming = naming;
  const PackWriteOutcome written = WritePackAs(
      pack, *opened->files, request, WordedFindingsByEmoticon(pack, checked.findings, naming),
      inspector, !for_messenger, stdout, messages);
  if (written.status != 0) return written.status;
  if (target == PackFormat::kZelvo && !options.to_sheet) {
    std::fprintf(messages, "%s\n",
                 EscapeControls(Cp1250ToUtf8(StatusText(written.texts * 3))).c_str());
  }
  return 0;
}

}  // namespace emoconv::cli
