// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "cli/input_file.h"
#include "conversion/text_lines.h"

namespace emoconv::cli {

/// Reads `input` to its end in blocks, calling `on_line(std::string_view)` for every line. The
/// unfinished last line of a block is carried into the next one, so memory grows with the
/// longest line only, and time with the size of the input, whatever its line ends. Returns false
/// when reading fails; `input.failure()` says why.
template <typename OnLine>
bool StreamLines(InputFile& input, OnLine&& on_line) {
  std::string_view block;
  std::string carried;
  for (;;) {
    const InputFile::ReadResult result = input.Read(block);
    if (result == InputFile::ReadResult::kFailed) return false;
    if (result == InputFile::ReadResult::kEnd) {
      SplitLines(carried, true, on_line);
      return true;
    }
    if (!HoldsLineEnd(block)) {
      // Part of a long line: keep it without scanning what is carried again.
      carried += block;
      continue;
    }
    if (carried.empty()) {
      const std::size_t used = SplitLines(block, false, on_line);
      carried.assign(block, used, std::string::npos);
    } else {
      carried += block;
      carried.erase(0, SplitLines(carried, false, on_line));
    }
  }
}

}  // namespace emoconv::cli
