#include "emoticon_converter.h"

namespace emoconv {

namespace {

/// Whether every comma-separated field of `fields` holds an even number of double quotes.
bool EachFieldHasEvenQuotes(std::string_view fields) {
  bool odd = false;
  for (const char c : fields) {
    if (c == '"') odd = !odd;
    if (c == ',' && odd) return false;
  }
  return !odd;
}

/// Whether the field that `AppendCleaned` copied, leaving out `dropped` bytes, surely held an
/// even number of double quotes. With only quotes left out the count says it; with tildes too,
/// only a field whose two dropped bytes are its enclosing quotes (or none at all) is sure.
bool SurelyEvenQuotes(std::string_view field, std::size_t dropped, bool drop_tildes) {
  if (!drop_tildes) return dropped % 2 == 0;
  return dropped == 0 ||
         (dropped == 2 && field.size() >= 2 && field.front() == '"' && field.back() == '"');
}

}  // namespace

LineConverter::LineConverter(std::string_view network_value, OutputLines& output)
    : network_value_(network_value), output_(output) {}

void LineConverter::Convert(std::string_view line) {
  if (noting_) {
    notes_.sound_shape = false;
    notes_.texts.clear();
    ConvertLine<true>(line);
  } else {
    ConvertLine<false>(line);
  }
}

template <bool kNoting>
void LineConverter::ConvertLine(std::string_view line) {
  // An empty line has no first character to classify and no image name: it gives no record.
  if (line.empty()) return;
  if (line.front() == '(') {
    ConvertGroupLine<kNoting>(line);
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
  const bool even_quotes = AppendRecord<kNoting>(first, false, last);
  if constexpr (kNoting) {
    notes_.sound_shape =
        even_quotes && first_comma != std::string_view::npos && last_comma == first_comma;
  }
}

template <bool kNoting>
void LineConverter::ConvertGroupLine(std::string_view line) {
  const std::size_t last_comma = line.rfind(',');
  if (last_comma == std::string_view::npos) return;  // no comma: there is no image name to give
  const std::string_view image = line.substr(last_comma + 1);

  // The group ends at the first field that closes it; without one, it runs up to the field
  // just before the image name. Each field gives its record as it is reached, and the fields
  // after the group (a second file name) are never looked at.
  bool even_quotes = true;
  for (std::size_t start = 0, j = 0;; ++j) {
    const std::size_t end = line.find(',', start);
    std::string_view text = line.substr(start, end - start);
    const bool closes = !text.empty() && text.back() == ')';
    const bool last = closes || end == last_comma;
    if (j == 0) text.remove_prefix(1);                 // the opening parenthesis
    if (last && !text.empty()) text.remove_suffix(1);  // the closing character
    even_quotes &= AppendRecord<kNoting>(text, j == 0 || last, image);
    if (last) {
      if constexpr (kNoting) {
        // The fields between the group and the image name count for the shape too.
        notes_.sound_shape =
            closes && even_quotes &&
            (end == last_comma ||
             EachFieldHasEvenQuotes(line.substr(end + 1, last_comma - end - 1)));
      }
      return;
    }
    start = end + 1;
  }
}

template <bool kNoting>
bool LineConverter::AppendRecord(std::string_view text, bool drop_tildes, std::string_view image) {
  output_.Append(network_value_);
  const std::size_t text_at = output_.text().size();
  const std::size_t text_dropped = output_.AppendCleaned(text, drop_tildes);
  const std::size_t image_dropped = output_.AppendCleaned(image, false);
  if constexpr (kNoting) {
    const std::size_t text_length = text.size() - text_dropped;
    notes_.texts.push_back({text_at, text_length});
    notes_.image = {text_at + text_length + 2, image.size() - image_dropped};
  }
  return SurelyEvenQuotes(text, text_dropped, drop_tildes) && image_dropped % 2 == 0;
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
