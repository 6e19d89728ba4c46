#include "conversion/emoticon_converter.h"

namespace emoconv {

LineConverter::LineConverter(std::string_view network_value, OutputLines& output)
    : network_value_(network_value), output_(output) {}

const DefinitionLine& LineConverter::Convert(std::string_view line) {
  ReadDefinitionLine(line, line_);
  for (const DefinitionLine::TextField& text : line_.texts) {
    output_.Append(network_value_);
    output_.AppendCleaned(text.field, text.drop_tildes);
    output_.AppendCleaned(line_.image, false);
  }
  return line_;
}

bool IsOneLine(std::string_view network_value) {
  return network_value.find_first_of("\r\n") == std::string_view::npos;
}

void ConvertLine(std::string_view Line, std::string_view NetworkValue, OutputLines& OutputLines) {
  LineConverter(NetworkValue, OutputLines).Convert(Line);
}

std::string StatusText(std::size_t OutputLineCount) {
  return std::to_string(OutputLineCount / 3) +
         " emotikon, bl\xEA"
         "dy: " +
         std::to_string(OutputLineCount % 3);
}

}  // namespace emoconv
