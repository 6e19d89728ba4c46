// SPDX-License-Identifier: MIT
#include "conversion/emoticon_converter.h"

namespace emoconv {

// The network value is copied into the converter, so the caller's view may end first; `output` is
// only referred to and must outlive the converter.
LineConverter::LineConverter(std::string_view network_value, OutputLines& output)
    : network_value_(network_value), output_(output) {}

DefinitionLine LineConverter::Convert(std::string_view line) {
  const DefinitionLine read = ReadDefinitionLine(line);
  // Records go out in the order ForEachText yields them; an empty line or a group line without a
  // comma appends nothing.
  ForEachText(read, [&](const TextField& text) {
    output_.AppendRecord(network_value_, text.field, text.drop_tildes, read.image);
  });
  return read;
}

bool IsOneLine(std::string_view network_value) {
  return network_value.find_first_of("\r\n") == std::string_view::npos;
}

void ConvertLine(std::string_view Line, std::string_view NetworkValue, OutputLines& OutputLines) {
  LineConverter(NetworkValue, OutputLines).Convert(Line);
}

// A record is three output lines, so 7 lines give 2 emoticons and 1 left over.
std::string StatusText(std::size_t OutputLineCount) {
  return std::to_string(OutputLineCount / 3) +
         " emotikon, bl\xEA"
         "dy: " +
         std::to_string(OutputLineCount % 3);
}

}  // namespace emoconv
