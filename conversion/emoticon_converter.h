// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "conversion/definition_line.h"
#include "conversion/output_lines.h"

namespace emoconv {

/// Turns definition lines into emoticon records (network value, emoticon text, image file name)
/// appended to one output list.
class LineConverter {
 public:
  LineConverter(std::string_view network_value, OutputLines& output);

  /// Appends the records of one definition line, given without its line end, and gives what
  /// the line was read as (views into `line`).
  DefinitionLine Convert(std::string_view line);

 private:
  std::string network_value_;
  OutputLines& output_;
};

/// Whether `network_value` can stand as the first line of a record: a CR or LF in it would
/// split every record into more than three lines.
bool IsOneLine(std::string_view network_value);

/// Appends the records of one definition line to `OutputLines`.
void ConvertLine(std::string_view Line, std::string_view NetworkValue, OutputLines& OutputLines);

/// Converts every line of `InputLines`, first to last, appending after what `OutputLines` holds.
template <typename LineRange>
void ConvertLines(const LineRange& InputLines, std::string_view NetworkValue,
                  OutputLines& OutputLines) {
  LineConverter converter(NetworkValue, OutputLines);
  for (const auto& line : InputLines) converter.Convert(line);
}

/// The 8-bit status text for an output list of `OutputLineCount` lines: whole records, then
/// " emotikon, bl\xEA" "dy: ", then the lines left over beyond them.
std::string StatusText(std::size_t OutputLineCount);

}  // namespace emoconv
