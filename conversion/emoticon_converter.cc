#include "emoticon_converter.h"

namespace emoconv {

LineConverter::LineConverter(std::string_view network_value, OutputLines& output)
    : network_value_(network_value), output_(output) {}

void LineConverter::Convert(std::string_view line) {
  // An empty line has no first character to classify and no image name: it gives no record.
  if (line.empty()) return;
  if (line.front() == '(') {
    ConvertGroupLine(line);
    return;
  }
  // A plain line uses only its first and last field; the fields between are dropped.
  const std::size_t first_comma = line.find(',');
  const std::string_view first = line.substr(0, first_comma);
  // Most plain lines hold one comma: then the last is the first, and no backward scan is due.
  std::size_t last_comma = first_comma;
  if (first_comma != std::string_view::npos &&
      line.find(',', first_comma + 1) != std::string_view::npos) {
    last_comma = line.rfind(',');
  }
  const std::string_view last =
      last_comma == std::string_view::npos ? line : line.substr(last_comma + 1);
  AppendRecord(first, false, last);
}

void LineConverter::ConvertGroupLine(std::string_view line) {
  const std::size_t last_comma = line.rfind(',');
  if (last_comma == std::string_view::npos) return;  // no comma: there is no image name to give
  const std::string_view image = line.substr(last_comma + 1);

  // The group ends at the first field that closes it; without one, it runs up to the field
  // just before the image name. Each field gives its record as it is reached, and the fields
  // after the group (a second file name) are never looked at.
  for (std::size_t start = 0, j = 0;; ++j) {
    const std::size_t end = line.find(',', start);
    std::string_view text = line.substr(start, end - start);
    const bool last = (!text.empty() && text.back() == ')') || end == last_comma;
    if (j == 0) text.remove_prefix(1);                 // the opening parenthesis
    if (last && !text.empty()) text.remove_suffix(1);  // the closing character
    AppendRecord(text, j == 0 || last, image);
    if (last) return;
    start = end + 1;
  }
}

void LineConverter::AppendRecord(std::string_view text, bool drop_tildes, std::string_view image) {
  output_.Append(network_value_);
  output_.AppendCleaned(text, drop_tildes);
  output_.AppendCleaned(image, false);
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
