#pragma once

#include <string_view>
#include <vector>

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

  /// One record's emoticon text: the field as it stands in the line, less the group's opening
  /// parenthesis or closing character where it had one; its double quotes, and its tildes when
  /// `drop_tildes`, are still to go.
  struct TextField {
    std::string_view field;
    bool drop_tildes = false;
  };

  Kind kind = Kind::kEmpty;
  std::vector<TextField> texts;  ///< one a record, in order
  std::string_view image;        ///< the line's last field, quotes still in it
  bool group_closes = false;     ///< a group line: a field before the image name ends with ")"
};

/// Reads `line` (without its line end) into `out`, reusing its storage.
///
/// A line whose first character is "(" is a group line; any other non-empty line is a plain
/// line. Fields are cut at every comma. A plain line's text is its first field. A group ends
/// at the first field whose last character is ")", or else at the field before the image
/// name; its first field loses the "(", its last field the closing character, and both lose
/// their tildes. Fields after the group are no texts.
void ReadDefinitionLine(std::string_view line, DefinitionLine& out);

}  // namespace emoconv
