// SPDX-License-Identifier: MIT
#include "conversion/text_lines.h"

namespace emoconv {

// Passing at_end true also yields an unterminated last line; each view points into text and is
// valid only while text is.
std::vector<std::string_view> SplitIntoLines(std::string_view text) {
  std::vector<std::string_view> lines;
  SplitLines(text, true, [&lines](std::string_view line) { lines.push_back(line); });
  return lines;
}

}  // namespace emoconv
