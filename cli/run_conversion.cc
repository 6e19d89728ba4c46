#include "cli/run_conversion.h"

#include <string>
#include <vector>

#include "cli/folder_listing.h"
#include "cli/input_file.h"
#include "cli/line_stream.h"
#include "cli/messages.h"
#include "cli/output_target.h"
#include "conversion/cp1250.h"
#include "conversion/emoticon_converter.h"
#include "conversion/list_check.h"
#include "conversion/output_lines.h"

namespace emoconv::cli {
namespace {

constexpr std::size_t kFlushSize = std::size_t{256} * 1024;
constexpr int kExitFindings = 3;

int Failure(std::FILE* messages, const std::string& message) {
  std::fprintf(messages, "%s\n", message.c_str());
  return 1;
}

/// Opens every input before anything is written, so that a missing one leaves no output.
bool OpenInputs(const CliOptions& options, std::vector<InputFile>& inputs, std::FILE* messages) {
  inputs.reserve(options.inputs.size());
  for (const std::string& path : options.inputs) {
    InputFile input;
    if (!input.Open(path)) {
      Failure(messages, input.failure());
      return false;
    }
    inputs.push_back(std::move(input));
  }
  return true;
}

/// Converts every input through `records`, checking each line when a `checker` is given;
/// `after_block` runs once the lines of each block are done.
template <typename AfterBlock>
bool ConvertInputs(const CliOptions& options, std::vector<InputFile>& inputs, OutputLines& records,
                   ListChecker* checker, AfterBlock&& after_block, std::string& failure) {
  ImageFolders folders;
  LineConverter converter(options.network_value, records);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (checker != nullptr) checker->BeginList(i, folders.Of(options.inputs[i]));
    const auto convert = [&](std::string_view line) {
      const DefinitionLine read = converter.Convert(line);
      if (checker != nullptr) checker->Check(line, read);
    };
    if (!StreamLines(inputs[i], convert, after_block)) {
      failure = inputs[i].failure();
      return false;
    }
  }
  return true;
}

}  // namespace

int RunConversion(const CliOptions& options, std::FILE* messages) {
  std::vector<InputFile> inputs;
  if (!OpenInputs(options, inputs, messages)) return 1;
  OutputTarget output;
  if (options.output_path) {
    if (!output.OpenReplacing(*options.output_path)) return Failure(messages, output.failure());
  } else {
    output.OpenStandardOutput();
  }

  OutputLines records;
  ListChecker checker(ListChecker::Mode::kCount);
  bool written = true;
  const auto write_out = [&] {
    if (!written || records.text().size() < kFlushSize) return;
    written = output.Write(records.text());
    records.ClearText();
  };
  std::string failure;
  if (!ConvertInputs(options, inputs, records, options.count_findings ? &checker : nullptr,
                     write_out, failure)) {
    return Failure(messages, failure);
  }
  if (!written || !output.Write(records.text()) || !output.Commit()) {
    return Failure(messages, output.failure());
  }
  std::fprintf(messages, "%s\n", Cp1250ToUtf8(StatusText(records.line_count())).c_str());
  checker.Finish();
  if (checker.finding_count() > 0) {
    const std::string note = FindingCountNote(
        checker.finding_count(), checker.repeat_check_incomplete(), ListChecker::kCountedTextLimit);
    std::fprintf(messages, "%s\n", note.c_str());
  }
  return 0;
}

int RunCheck(const CliOptions& options, std::FILE* report, std::FILE* messages) {
  std::vector<InputFile> inputs;
  if (!OpenInputs(options, inputs, messages)) return 1;
  OutputLines records;
  ListChecker checker;
  std::string failure;
  const auto forget_records = [&records] { records.ClearText(); };
  if (!ConvertInputs(options, inputs, records, &checker, forget_records, failure)) {
    return Failure(messages, failure);
  }
  const std::vector<Finding> findings = checker.Finish();
  const auto list_name = [&options](std::size_t list) { return ListName(options.inputs[list]); };
  for (const Finding& finding : findings) {
    std::fprintf(report, "%s:%zu: %s\n", list_name(finding.list).c_str(), finding.line,
                 Cp1250ToUtf8(FindingText(finding, list_name)).c_str());
  }
  std::fprintf(report, "%s\n", ReportSummary(findings.size()).c_str());
  return findings.empty() ? 0 : kExitFindings;
}

}  // namespace emoconv::cli
