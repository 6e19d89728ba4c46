// SPDX-License-Identifier: MIT
// A theme file: "Key=Value" header lines, then "[section]" lines, each followed by lines of a
// picture and its texts separated by blanks; "\" takes the next character as it is, "! " before
// a line hides it from the picker, "#" begins a comment line.
#include <string_view>
#include <vector>

#include "packs/model/pack_text.h"
#include "packs/readers/pack_readers.h"

namespace emoconv {
namespace {

std::vector<std::string> Tokens(std::string_view line) {
  std::vector<std::string> tokens;
  std::string token;
  bool in_token = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == ' ' || c == '\t') {
      if (in_token) tokens.push_back(std::move(token));
      token.clear();
      in_token = false;
      continue;
    }
    if (c == '\\' && i + 1 < line.size()) c = line[++i];
    token += c;
    in_token = true;
  }
  if (in_token) tokens.push_back(std::move(token));
  return tokens;
}

}  // namespace

bool ReadPidginTheme(const PackFiles& files, const std::string& file, PackReading& reading) {
  const std::optional<std::string> text = ReadDefinitionText(files, file, reading);
  if (!text) return false;
  bool in_section = false;
  return ForEachDefinitionLine(*text, file, reading, [&](std::string_view line, std::size_t n) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed[0] == '#') return;
    if (trimmed[0] == '[') {
      in_section = true;
      if (trimmed.back() != ']') AddUnreadLine(reading, file, n, "section");
      return;
    }
    if (!in_section) {
      const std::size_t equals = trimmed.find('=');
      if (equals == std::string_view::npos) {
        AddUnreadLine(reading, file, n, "header");
        return;
      }
      const std::string_view key = TrimBlanks(trimmed.substr(0, equals));
      const std::string value(TrimBlanks(trimmed.substr(equals + 1)));
      if (key == "Name") reading.pack.info.name = value;
      if (key == "Author") reading.pack.info.author = value;
      if (key == "Description") reading.pack.info.description = value;
      return;
    }
    std::string_view rest = trimmed;
    bool hidden = false;
    if (rest[0] == '!' && rest.size() > 1 && (rest[1] == ' ' || rest[1] == '\t')) {
      hidden = true;
      rest.remove_prefix(1);
    }
    std::vector<std::string> tokens = Tokens(rest);
    PackPlace place{file, n, {}};
    if (tokens.empty()) return;  // a lone "!"
    const std::optional<std::string> picture = PicturePath(reading, tokens[0], place);
    if (!picture) return;
    PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
    emoticon.picture = *picture;
    emoticon.place = std::move(place);
    emoticon.hidden = hidden;
    emoticon.texts.assign(std::make_move_iterator(tokens.begin() + 1),
                          std::make_move_iterator(tokens.end()));
  });
}

}  // namespace emoconv
