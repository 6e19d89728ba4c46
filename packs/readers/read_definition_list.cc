// SPDX-License-Identifier: MIT
// The program's own definition list, read line by line as the conversion reads it.
#include <string_view>

#include "conversion/definition_line.h"
#include "conversion/output_lines.h"
#include "conversion/cp1250.h"
#include "packs/model/pack_text.h"
#include "packs/readers/pack_readers.h"

namespace emoconv {

// Each line goes through ReadDefinitionLine as in the conversion; empty lines are skipped, and a
// group without comma becomes a finding rather than a failure.
bool ReadDefinitionList(const PackFiles& files, const std::string& file, PackReading& reading) {
  const std::optional<std::string> bytes = ReadDefinitionFile(files, file, reading);
  if (!bytes) return false;
  // One buffer is reused for every field and cleared before each AppendCleanedField.
  std::string cleaned;
  return ForEachDefinitionLine(*bytes, file, reading, [&](std::string_view line, std::size_t n) {
    const DefinitionLine read = ReadDefinitionLine(line);
    if (read.kind == DefinitionLine::Kind::kEmpty) return;
    if (read.kind == DefinitionLine::Kind::kGroupWithoutComma) {
      AddUnreadLine(reading, file, n, "group without comma");
      return;
    }
    PackPlace place{file, n, {}};
    cleaned.clear();
    // The picture's name keeps its tildes, while each text field brings its own drop_tildes flag;
    // both stay Windows-1250 until converted to UTF-8.
    AppendCleanedField(read.image, false, cleaned);
    const std::optional<std::string> picture = PicturePath(reading, Cp1250ToUtf8(cleaned), place);
    if (!picture) return;
    PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
    emoticon.picture = *picture;
    emoticon.place = std::move(place);
    // Every text of the line lands on this one emoticon.
    ForEachText(read, [&](const TextField& text) {
      cleaned.clear();
      AppendCleanedField(text.field, text.drop_tildes, cleaned);
      emoticon.texts.push_back(Cp1250ToUtf8(cleaned));
    });
  });
}

}  // namespace emoconv
