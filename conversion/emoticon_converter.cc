#include "emoticon_converter.h"

#include <cstring>

#include "explode.h"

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
  const std::string_view first = line.substr(0, line.find(','));
  const std::size_t last_comma = line.rfind(',');
  const std::string_view last =
      last_comma == std::string_view::npos ? line : line.substr(last_comma + 1);
  AppendRecord(first, false, Cleaned(last, false, image_buffer_));
}

void LineConverter::ConvertGroupLine(std::string_view line) {
  SplitFields(",", line, fields_);
  const std::size_t n = fields_.size() - 1;  // index of the image name field
  if (n == 0) return;                        // no comma: there is no image name to give

  // The group ends at the first field that closes it; without one, it runs up to the field
  // just before the image name.
  std::size_t t = n - 1;
  for (std::size_t j = 0; j < n; ++j) {
    if (!fields_[j].empty() && fields_[j].back() == ')') {
      t = j;
      break;
    }
  }

  const std::string_view image = Cleaned(fields_[n], false, image_buffer_);
  for (std::size_t j = 0; j <= t; ++j) {
    std::string_view text = fields_[j];
    if (j == 0) text.remove_prefix(1);                   // the opening parenthesis
    if (j == t && !text.empty()) text.remove_suffix(1);  // the closing character
    AppendRecord(text, j == 0 || j == t, image);
  }
}

void LineConverter::AppendRecord(std::string_view text, bool drop_tildes, std::string_view image) {
  output_.Append(network_value_);
  output_.Append(Cleaned(text, drop_tildes, text_buffer_));
  output_.Append(image);
}

std::string_view LineConverter::Cleaned(std::string_view field, bool drop_tildes,
                                        std::string& buffer) {
  buffer.clear();
  if (drop_tildes) {
    for (char c : field) {
      if (c != '"' && c != '~') buffer.push_back(c);
    }
    return buffer;
  }
  // Image names and most texts hold only a pair of quotes: copy the runs between them.
  const char* const end = field.data() + field.size();
  for (const char* run = field.data(); run < end;) {
    const char* quote = static_cast<const char*>(std::memchr(run, '"', end - run));
    if (quote == nullptr) quote = end;
    buffer.append(run, quote);
    run = quote + 1;
  }
  return buffer;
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
