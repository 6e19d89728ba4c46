// SPDX-License-Identifier: MIT
#include "cli/run_conversion.h"

#include <optional>
#include <string>
#include <vector>

#include "cli/folder_listing.h"
#include "cli/input_file.h"
#include "cli/line_stream.h"
#include "cli/messages.h"
#include "cli/output_target.h"
#include "cli/report_writer.h"
#include "conversion/control_characters.h"
#include "conversion/cp1250.h"
#include "conversion/emoticon_converter.h"
#include "conversion/failure_message.h"
#include "conversion/finding_list.h"
#include "conversion/list_check.h"
#include "conversion/output_lines.h"
#include "conversion/utf8.h"

namespace emoconv::cli {
namespace {

// As the blocks read: a write costs little beside its bytes, and the buffer touches few pages.
constexpr std::size_t kFlushSize = std::size_t{128} * 1024;
constexpr int kExitFindings = 3;

int Failure(std::FILE* messages, const std::string& message) {
  std::fprintf(messages, "%s\n", EscapeControls(message).c_str());
  return 1;
}

/// An input that could be opened: which file it is, as the user knows it.
struct CheckedInput {
  std::optional<fileio::FileIdentity> identity;
  std::string shown_path;
  std::optional<InputFile> kept_open;  ///< a pipe or a device, whose bytes a reopening would lose
};

/// Opens every input once before anything is written, so that a missing one leaves no output.
/// Regular files are closed again at once and read one at a time later, so that any number of
/// them fits under the limit of open files.
bool CheckInputs(const CliOptions& options, std::vector<CheckedInput>& inputs,
                 std::FILE* messages) {
  inputs.reserve(options.inputs.size());
  for (const std::string& path : options.inputs) {
    InputFile input;
    if (!input.Open(path)) {
      Failure(messages, input.failure());
      return false;
    }
    CheckedInput& checked = inputs.emplace_back();
    checked.identity = input.identity();
    checked.shown_path = input.shown_path();
    if (!checked.identity || !checked.identity->regular)
      checked.kept_open.emplace(std::move(input));
  }
  return true;
}

/// Refuses an output that bytes reach at once when it is one of the inputs: the list would
/// read its own records and never end.
bool OutputIsNoInput(const OutputTarget& output, const std::vector<CheckedInput>& inputs,
                     std::FILE* messages) {
  const std::optional<fileio::FileIdentity> written = output.WrittenThrough();
  if (!written || !written->regular) return true;
  for (const CheckedInput& input : inputs) {
    if (input.identity && input.identity->device == written->device &&
        input.identity->inode == written->inode) {
      Failure(messages, WithFullStop(WriteFailureMessage(output.shown_path(),
                                                         OutputIsInputReason(input.shown_path))));
      return false;
    }
  }
  return true;
}

/// Stops the reading of a UTF-8 list at a line that has no Windows-1250 form.
struct Utf8LineRefused {
  std::string message;
};

/// Reads every input line by line: converts each line when a `converter` is given, and checks
/// it when a `checker` is given. A check alone reads the lines without writing their records.
/// `images_not_checked` gets the note on lists whose image files could not be checked.
bool ConvertInputs(const CliOptions& options, std::vector<CheckedInput>& inputs,
                   LineConverter* converter, ListChecker* checker, std::string& failure,
                   std::string& images_not_checked) {
  ImageFolders folders;
  std::string first_without_folder;
  std::size_t without_folder = 0;
  const bool utf8 = options.input_encoding == InputEncoding::kUtf8;
  std::string in_code_page;
  for (std::size_t i = 0; i < options.inputs.size(); ++i) {
    const std::string& path = options.inputs[i];
    InputFile opened;
    if (!inputs[i].kept_open && !opened.Open(path)) {
      failure = opened.failure();
      return false;
    }
    InputFile& input = inputs[i].kept_open ? *inputs[i].kept_open : opened;
    if (checker != nullptr) {
      const ImageFolder* images = folders.Of(path, input.identity());
      if (images == nullptr && without_folder++ == 0) first_without_folder = ListName(path);
      checker->BeginList(i, images);
    }
    std::size_t line_number = 0;
    const auto convert = [&](std::string_view line) {
      ++line_number;
      if (utf8) {
        // The byte-order mark tells the encoding; it is no part of the text.
        if (line_number == 1 && StartsWithByteOrderMark(line)) {
          line.remove_prefix(kUtf8ByteOrderMark.size());
        }
        in_code_page.clear();
        const Utf8Conversion conversion = AppendUtf8AsCp1250(line, in_code_page);
        if (conversion.result != Utf8Conversion::Result::kDone) {
          throw Utf8LineRefused{Utf8LineFailure(ListName(path), line_number, line, conversion)};
        }
        line = in_code_page;
      }
      const DefinitionLine read =
          converter != nullptr ? converter->Convert(line) : ReadDefinitionLine(line);
      if (checker != nullptr) checker->Check(line, read);
    };
    try {
      if (!StreamLines(input, convert)) {
        failure = input.failure();
        return false;
      }
    } catch (const Utf8LineRefused& refused) {
      failure = refused.message;
      return false;
    }
  }
  if (without_folder > 0) {
    images_not_checked = ImagesNotChecked(first_without_folder, without_folder - 1);
  }
  return true;
}

/// Says what `ConvertInputs` left unchecked, if anything.
void SayImagesNotChecked(const std::string& note, std::FILE* messages) {
  if (!note.empty()) std::fprintf(messages, "%s\n", EscapeControls(note).c_str());
}

}  // namespace

int RunConversion(const CliOptions& options, std::FILE* messages) {
  std::vector<CheckedInput> inputs;
  if (!CheckInputs(options, inputs, messages)) return 1;
  OutputTarget output;
  if (options.output_path) {
    if (!output.OpenReplacing(*options.output_path)) return Failure(messages, output.failure());
  } else {
    output.OpenStandardOutput();
  }
  if (!OutputIsNoInput(output, inputs, messages)) return 1;

  // Records go out in pieces as they are made, even in the middle of a line of very many.
  OutputLines records;
  bool written = true;
  records.StreamTo([&](std::string_view text) { written = written && output.Write(text); },
                   kFlushSize);
  LineConverter converter(options.network_value, records);
  ListChecker checker(ListChecker::Mode::kCount);
  std::string failure;
  std::string images_not_checked;
  if (!ConvertInputs(options, inputs, &converter, options.count_findings ? &checker : nullptr,
                     failure, images_not_checked)) {
    return Failure(messages, failure);
  }
  if (!written || !output.Write(records.text()) || !output.Commit()) {
    return Failure(messages, output.failure());
  }
  std::fprintf(messages, "%s\n",
               EscapeControls(Cp1250ToUtf8(StatusText(records.line_count()))).c_str());
  checker.Finish();
  if (checker.finding_count() > 0) {
    const std::string note = FindingCountNote(
        checker.finding_count(), checker.repeat_check_incomplete(), ListChecker::kCountedTextLimit);
    std::fprintf(messages, "%s\n", EscapeControls(note).c_str());
  }
  SayImagesNotChecked(images_not_checked, messages);
  return 0;
}

int RunCheck(const CliOptions& options, std::FILE* report, std::FILE* messages) {
  std::vector<CheckedInput> inputs;
  if (!CheckInputs(options, inputs, messages)) return 1;
  ListChecker checker;
  std::string failure;
  std::string images_not_checked;
  if (!ConvertInputs(options, inputs, nullptr, &checker, failure, images_not_checked)) {
    return Failure(messages, failure);
  }
  SayImagesNotChecked(images_not_checked, messages);
  // The findings stay compact until each is worded: a million of them whole would take
  // hundreds of megabytes.
  const FindingList findings = checker.FinishList();
  const auto list_name = [&options](std::size_t list) { return ListName(options.inputs[list]); };
  ReportWriter out(report);
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Finding finding = findings[i];
    out.Line(list_name(finding.list) + ":" + std::to_string(finding.line) + ": " +
             Cp1250ToUtf8(FindingText(finding, list_name)));
  }
  out.Line(ReportSummary(findings.size()));
  if (!out.Finish()) return Failure(messages, out.failure());
  return findings.empty() ? 0 : kExitFindings;
}

}  // namespace emoconv::cli
