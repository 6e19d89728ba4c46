#include "run_conversion.h"

#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "emoticon_converter.h"
#include "input_file.h"
#include "output_lines.h"
#include "output_target.h"
#include "text_lines.h"

namespace emoconv::cli {
namespace {

constexpr std::size_t kFlushSize = 256 * 1024;

bool HoldsLineEnd(const std::string& block) {
  return std::memchr(block.data(), '\n', block.size()) != nullptr ||
         std::memchr(block.data(), '\r', block.size()) != nullptr;
}

int Failure(std::FILE* messages, const std::string& message) {
  std::fprintf(messages, "%s\n", message.c_str());
  return 1;
}

/// Feeds one input's lines to the converter, writing the records out as they pile up.
/// The unfinished last line of a block is carried into the next one, so memory grows with the
/// longest line only.
bool ConvertInput(InputFile& input, LineConverter& converter, OutputLines& records,
                  OutputTarget& output, std::string& failure) {
  const auto convert = [&converter](std::string_view line) { converter.Convert(line); };
  std::string block;
  std::string carried;
  for (;;) {
    const InputFile::ReadResult result = input.Read(block);
    if (result == InputFile::ReadResult::kFailed) {
      failure = input.failure();
      return false;
    }
    if (result == InputFile::ReadResult::kEnd) {
      SplitLines(carried, true, convert);
      break;
    }
    if (!HoldsLineEnd(block)) {
      // Part of a long line: keep it without scanning what is carried again.
      carried += block;
      continue;
    }
    if (carried.empty()) {
      const std::size_t used = SplitLines(block, false, convert);
      carried.assign(block, used, std::string::npos);
    } else {
      carried += block;
      const std::size_t used = SplitLines(carried, false, convert);
      carried.erase(0, used);
    }
    if (records.text().size() >= kFlushSize) {
      if (!output.Write(records.text())) {
        failure = output.failure();
        return false;
      }
      records.ClearText();
    }
  }
  return true;
}

}  // namespace

int RunConversion(const CliOptions& options, std::FILE* messages) {
  // Every input is opened before anything is written, so a missing one leaves no output.
  std::vector<InputFile> inputs;
  inputs.reserve(options.inputs.size());
  for (const std::string& path : options.inputs) {
    InputFile input;
    if (!input.Open(path)) return Failure(messages, input.failure());
    inputs.push_back(std::move(input));
  }

  OutputTarget output;
  if (options.output_path) {
    if (!output.OpenReplacing(*options.output_path)) return Failure(messages, output.failure());
  } else {
    output.OpenStandardOutput();
  }

  OutputLines records;
  LineConverter converter(options.network_value, records);
  std::string failure;
  for (InputFile& input : inputs) {
    if (!ConvertInput(input, converter, records, output, failure)) {
      return Failure(messages, failure);
    }
  }
  if (!output.Write(records.text()) || !output.Commit()) {
    return Failure(messages, output.failure());
  }
  std::fprintf(messages, "%s\n", Cp1250ToUtf8(StatusText(records.line_count())).c_str());
  return 0;
}

}  // namespace emoconv::cli
