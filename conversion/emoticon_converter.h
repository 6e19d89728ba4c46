#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "output_lines.h"

namespace emoconv {

namespace converter_detail {

/// Whether every comma-separated field of `fields` holds an even number of double quotes.
inline bool EachFieldHasEvenQuotes(std::string_view fields) {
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
inline bool SurelyEvenQuotes(std::string_view field, std::size_t dropped, bool drop_tildes) {
  if (!drop_tildes) return dropped % 2 == 0;
  return dropped == 0 ||
         (dropped == 2 && field.size() >= 2 && field.front() == '"' && field.back() == '"');
}

/// Watches nothing: a conversion alone, compiled without the work of telling.
struct NoWatcher {
  void Text(std::string_view) {}
  void LineEnd(bool, std::string_view) {}
};

template <typename Watcher>
inline constexpr bool kWatches = true;
template <>
inline constexpr bool kWatches<NoWatcher> = false;

}  // namespace converter_detail

/// Turns definition lines into emoticon records (network value, emoticon text, image file name)
/// appended to one output list. Fields are cut at every comma, as `Explode` cuts them, but
/// found as they are needed, so that a long list costs no allocation per line.
class LineConverter {
 public:
  LineConverter(std::string_view network_value, OutputLines& output);

  /// Appends the records of one definition line, given without its line end.
  void Convert(std::string_view line);

  /// The same, telling `watcher` what the line gives as it gives it, for a check that must not
  /// read the line again: `watcher.Text(text)` for every emoticon text as written, then, for a
  /// line that is not empty, `watcher.LineEnd(sound_shape, image)`. `sound_shape` is true when
  /// the line surely has the shape its kind needs (a plain line two fields, a group line a field
  /// that closes it before its image name, every field an even number of double quotes); false
  /// only says that the line needs a closer look. `image` is the last record's image name as
  /// written, or a null view when the line gave no record. Views into the output last until
  /// its text is cleared.
  template <typename Watcher>
  void Convert(std::string_view line, Watcher& watcher);

  /// The network value that starts every record.
  const std::string& network_value() const { return network_value_; }
  /// The list the records go to.
  OutputLines& output() const { return output_; }

 private:
  template <typename Watcher>
  void ConvertGroupLine(std::string_view line, Watcher& watcher);
  template <typename Watcher>
  bool AppendRecord(std::string_view text, bool drop_tildes, std::string_view image,
                    Watcher& watcher, std::string_view& written_image);

  std::string network_value_;
  OutputLines& output_;
};

template <typename Watcher>
void LineConverter::Convert(std::string_view line, Watcher& watcher) {
  // An empty line has no first character to classify and no image name: it gives no record.
  if (line.empty()) return;
  if (line.front() == '(') {
    ConvertGroupLine(line, watcher);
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
  std::string_view written_image;
  const bool even_quotes = AppendRecord(first, false, last, watcher, written_image);
  if constexpr (!converter_detail::kWatches<Watcher>) return;
  watcher.LineEnd(even_quotes && first_comma != std::string_view::npos && last_comma == first_comma,
                  written_image);
}

template <typename Watcher>
void LineConverter::ConvertGroupLine(std::string_view line, Watcher& watcher) {
  const std::size_t last_comma = line.rfind(',');
  if (last_comma == std::string_view::npos) {  // no comma: there is no image name to give
    watcher.LineEnd(false, std::string_view());
    return;
  }
  const std::string_view image = line.substr(last_comma + 1);

  // The group ends at the first field that closes it; without one, it runs up to the field
  // just before the image name. Each field gives its record as it is reached, and the fields
  // after the group (a second file name) are never converted.
  bool even_quotes = true;
  std::string_view written_image;
  for (std::size_t start = 0, j = 0;; ++j) {
    const std::size_t end = line.find(',', start);
    std::string_view text = line.substr(start, end - start);
    const bool closes = !text.empty() && text.back() == ')';
    const bool last = closes || end == last_comma;
    if (j == 0) text.remove_prefix(1);                 // the opening parenthesis
    if (last && !text.empty()) text.remove_suffix(1);  // the closing character
    even_quotes &= AppendRecord(text, j == 0 || last, image, watcher, written_image);
    if (last) {
      if constexpr (!converter_detail::kWatches<Watcher>) return;
      // The fields between the group and the image name count for the shape too.
      watcher.LineEnd(closes && even_quotes &&
                          (end == last_comma || converter_detail::EachFieldHasEvenQuotes(
                                                    line.substr(end + 1, last_comma - end - 1))),
                      written_image);
      return;
    }
    start = end + 1;
  }
}

/// Appends one record; gives whether its text and image fields surely held an even number of
/// double quotes each.
template <typename Watcher>
bool LineConverter::AppendRecord(std::string_view text, bool drop_tildes, std::string_view image,
                                 Watcher& watcher, std::string_view& written_image) {
  output_.Append(network_value_);
  const std::size_t text_dropped = output_.AppendCleaned(text, drop_tildes);
  const std::size_t image_dropped = output_.AppendCleaned(image, false);
  if constexpr (!converter_detail::kWatches<Watcher>) return false;
  const std::size_t text_length = text.size() - text_dropped;
  const std::size_t image_length = image.size() - image_dropped;
  // Both lie just before the end of the output, each followed by CR LF.
  const char* const end = output_.text().data() + output_.text().size();
  written_image = std::string_view(end - 2 - image_length, image_length);
  watcher.Text(std::string_view(end - 4 - image_length - text_length, text_length));
  return converter_detail::SurelyEvenQuotes(text, text_dropped, drop_tildes) &&
         image_dropped % 2 == 0;
}

/// Whether `network_value` can stand as the first line of a record: a CR or LF in it would
/// split every record into more than three lines.
inline bool IsOneLine(std::string_view network_value) {
  return network_value.find_first_of("\r\n") == std::string_view::npos;
}

/// Why a network value is refused.
inline constexpr std::string_view kNetworkValueNotOneLine =
    "The network value holds a line end, which would split every record into more than three "
    "lines";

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
