#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "output_lines.h"

namespace emoconv {

/// Turns definition lines into emoticon records (network value, emoticon text, image file name)
/// appended to one output list. Fields are cut at every comma, as `Explode` cuts them, but
/// found as they are needed, so that a long list costs no allocation per line.
class LineConverter {
 public:
  /// Where the converter wrote a line in `output().text()`, without its line end.
  struct Span {
    std::size_t offset = 0;
    std::size_t length = 0;
  };

  /// What the converter noted of the last line it converted, once asked to note lines: enough
  /// for a check to pass a sound line without reading it again.
  struct LineNotes {
    /// True when the line surely has the shape its kind needs: a plain line two fields, a
    /// group line a field that closes it before its image name, and every field an even number
    /// of double quotes. False only says that the line needs a closer look.
    bool sound_shape = false;
    std::vector<Span> texts;  ///< every emoticon text written for the line, in order
    Span image;               ///< the image name of the line's last record, if any
  };

  LineConverter(std::string_view network_value, OutputLines& output);

  /// Appends the records of one definition line, given without its line end.
  void Convert(std::string_view line);

  /// From now on, notes what each converted line gave (a conversion alone need not pay for it).
  void NoteLines() { noting_ = true; }
  /// What the last line gave; valid until the next line, or until the output text is cleared.
  const LineNotes& notes() const { return notes_; }

  /// The network value that starts every record.
  const std::string& network_value() const { return network_value_; }
  /// The list the records go to.
  OutputLines& output() const { return output_; }

 private:
  // Compiled twice, so that a conversion that notes nothing pays nothing for the notes.
  template <bool kNoting>
  void ConvertLine(std::string_view line);
  template <bool kNoting>
  void ConvertGroupLine(std::string_view line);
  template <bool kNoting>
  bool AppendRecord(std::string_view text, bool drop_tildes, std::string_view image);

  std::string network_value_;
  OutputLines& output_;
  bool noting_ = false;
  LineNotes notes_;
};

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
