// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "cli/input_file.h"
#include "conversion/text_lines.h"

namespace emoconv::cli {

/// Reads `input` to its end in blocks, calling `on_line(std::string_view)` for every line
/// (`StreamedLines`: memory grows with the longest line only, and time with the size of the
/// input). Returns false when reading fails; `input.failure()` says why.
template <typename OnLine>
bool StreamLines(InputFile& input, OnLine&& on_line) {
  StreamedLines lines;
  std::string_view block;
  for (;;) {
    switch (input.Read(block)) {
      case InputFile::ReadResult::kFailed:
        return false;
      case InputFile::ReadResult::kEnd:
        lines.Finish(on_line);
        return true;
      case InputFile::ReadResult::kData:
        lines.Add(block, on_line);
        break;
    }
  }
}

}  // namespace emoconv::cli
