// SPDX-License-Identifier: MIT
// A .pak file: one line a text, six single-quoted fields (picture, width, height, shown on the
// posting page, name, text) each followed by a comma; "\" takes the next character as it is.
// Lines naming one picture are its texts, in order.
#include <absl/container/flat_hash_map.h>

#include <string_view>
#include <vector>

#include "packs/model/pack_text.h"
#include "packs/readers/pack_readers.h"

namespace emoconv {
namespace {

/// The quoted fields of a line, or nothing when anything but blanks and commas stands
/// between them or a quote is left open.
std::optional<std::vector<std::string>> QuotedFields(std::string_view line) {
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < line.size();) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == ',') {
      ++i;
      continue;
    }
    if (c != '\'') return std::nullopt;
    std::string& field = fields.emplace_back();
    ++i;
    while (true) {
      if (i == line.size()) return std::nullopt;
      if (line[i] == '\'') break;
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      field += line[i++];
    }
    ++i;
  }
  return fields;
}

}  // namespace

bool ReadPhpbbPak(const PackFiles& files, const std::string& file, PackReading& reading) {
  const std::optional<std::string> text = ReadDefinitionText(files, file, reading);
  if (!text) return false;
  absl::flat_hash_map<std::string, std::size_t> emoticon_of_picture;
  return ForEachDefinitionLine(*text, file, reading, [&](std::string_view line, std::size_t n) {
    if (TrimBlanks(line).empty()) return;
    const std::optional<std::vector<std::string>> fields = QuotedFields(line);
    if (!fields || fields->size() < 6) {
      AddUnreadLine(reading, file, n, "fields");
      return;
    }
    PackPlace place{file, n, {}};
    const std::optional<std::string> picture = PicturePath(reading, (*fields)[0], place);
    if (!picture) return;
    const auto [found, fresh] =
        emoticon_of_picture.try_emplace(*picture, reading.pack.emoticons.size());
    if (fresh) {
      PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
      emoticon.picture = *picture;
      emoticon.place = std::move(place);
    }
    reading.pack.emoticons[found->second].texts.push_back((*fields)[5]);
  });
}

}  // namespace emoconv
