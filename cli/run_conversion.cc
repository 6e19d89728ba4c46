#include "run_conversion.h"

#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "emoticon_converter.h"
#include "folder_listing.h"
#include "input_file.h"
#include "line_stream.h"
#include "list_check.h"
#include "output_lines.h"
#include "output_target.h"

namespace emoconv::cli {
namespace {

constexpr std::size_t kFlushSize = std::size_t{256} * 1024;
// A normal conversion remembers this many emoticon texts for the duplicate check (8 bytes each,
// and as much again while it searches them), so that a huge list still converts in bounded
// memory; --check remembers them all.
constexpr std::size_t kTextsTrackedWhileConverting = std::size_t{1} << 21;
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

/// The image files beside each input; none for standard input.
std::vector<std::unique_ptr<ImageFolder>> ImageFolders(const CliOptions& options) {
  std::vector<std::unique_ptr<ImageFolder>> folders;
  for (const std::string& path : options.inputs) {
    folders.push_back(path == "-" ? nullptr : std::make_unique<ImageFolder>(ListFolderOf(path)));
  }
  return folders;
}

/// Converts every input through `records`, checking each line with its records when a
/// `checker` is given; `after_block` runs once the lines of each block are done.
template <typename AfterBlock>
bool ConvertInputs(const CliOptions& options, std::vector<InputFile>& inputs, OutputLines& records,
                   ListChecker* checker, AfterBlock&& after_block, std::string& failure) {
  const std::vector<std::unique_ptr<ImageFolder>> folders =
      checker != nullptr ? ImageFolders(options) : std::vector<std::unique_ptr<ImageFolder>>();
  LineConverter converter(options.network_value, records);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (checker != nullptr) checker->BeginList(i, folders[i].get());
    const auto convert = [&](std::string_view line) {
      if (checker != nullptr) {
        checker->ConvertAndCheck(line, converter);
      } else {
        converter.Convert(line);
      }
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
  ListChecker checker(false, kTextsTrackedWhileConverting);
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
    const std::string untracked = checker.duplicate_check_incomplete()
                                      ? " (texts beyond the first " +
                                            std::to_string(kTextsTrackedWhileConverting) +
                                            " not checked for duplicates)"
                                      : std::string();
    std::fprintf(messages, "%zu %s in the list%s; run emoconv-cli --check to see them\n",
                 checker.finding_count(), checker.finding_count() == 1 ? "finding" : "findings",
                 untracked.c_str());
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
  for (const Finding& finding : findings) {
    const std::string& path = options.inputs[finding.list];
    std::fprintf(report, "%s:%zu: %s\n", path == "-" ? "<stdin>" : path.c_str(), finding.line,
                 Cp1250ToUtf8(finding.message).c_str());
  }
  if (findings.empty()) {
    std::fprintf(report, "No doubtful lines.\n");
    return 0;
  }
  std::fprintf(report, "%zu %s.\n", findings.size(), findings.size() == 1 ? "finding" : "findings");
  return kExitFindings;
}

}  // namespace emoconv::cli
