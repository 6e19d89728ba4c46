// SPDX-License-Identifier: MIT
// What the tests and the fuzz target read back from a conversion's output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace emoconv {

/// The lines of an output list's text, cut at exactly CR LF, which ends every line a conversion
/// appends. Text after the last CR LF, which a conversion never leaves, comes as a last line of
/// its own, so that a comparison shows it.
inline std::vector<std::string> LinesOfOutput(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t end = text.find("\r\n"); end != std::string_view::npos;
       end = text.find("\r\n")) {
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  if (!text.empty()) lines.emplace_back(text);
  return lines;
}

}  // namespace emoconv
