// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace emoconv {

/// What a definition line is made of, as the conversion reads it: the fields that become
/// emoticon texts and the one that becomes every record's image file name. Views into the line.
struct DefinitionLine {
  enum class Kind {
    kEmpty,              ///< no first character to classify: no record
    kPlain,              ///< one record: the first field is the text
    kGroup,              ///< a record for every text of the parenthesised group
    kGroupWithoutComma,  ///< a group line with no image field: no record
  };

  Kind kind = Kind::kEmpty;
  /// The fields that give texts, as they stand, commas between: a plain line's first field, or
  /// a group's fields from its "(" to its closing character; nothing for a line of no record.
  std::string_view text_fields;
  std::string_view image;     ///< the line's last field, quotes still in it
  bool group_closes = false;  ///< a group line: a field before the image name ends with ")"
};

/// One record's emoticon text: a field less the group's opening parenthesis or closing character
/// where it had one; its double quotes, and its tildes when `drop_tildes`, are still to go.
struct TextField {
  std::string_view field;
  bool drop_tildes = false;
};

/// Reads `line` (without its line end).
///
/// A line whose first character is "(" is a group line; any other non-empty line is a plain
/// line. Fields are cut at every comma. A plain line's text is its first field. A group ends
/// at the first field whose last character is ")", or else at the field before the image
/// name; fields after the group are no texts.
DefinitionLine ReadDefinitionLine(std::string_view line);

/// Calls `on_text(TextField)` for every record's text of `line`, first to last. A group's first
/// field loses its "(", its last field its closing character, and both lose their tildes.
/// Nothing is stored, so a line of a million texts costs no memory for them.
template <typename OnText>
void ForEachText(const DefinitionLine& line, OnText&& on_text) {
  if (line.kind == DefinitionLine::Kind::kPlain) {
    on_text(TextField{line.text_fields, false});
    return;
  }
  if (line.kind != DefinitionLine::Kind::kGroup) return;
  const std::string_view fields = line.text_fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = fields.find(',', start);
    const bool first = start == 0;
    const bool last = end == std::string_view::npos;
    std::string_view text = fields.substr(start, end - start);
    if (first) text.remove_prefix(1);                  // the opening parenthesis
    if (last && !text.empty()) text.remove_suffix(1);  // the closing character
    on_text(TextField{text, first || last});
    if (last) return;
    start = end + 1;
  }
}

}  // namespace emoconv
