#include "emoticon_converter.h"

namespace emoconv {

LineConverter::LineConverter(std::string_view network_value, OutputLines& output)
    : network_value_(network_value), output_(output) {}

void LineConverter::Convert(std::string_view line) {
  converter_detail::NoWatcher nothing;
  Convert(line, nothing);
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
