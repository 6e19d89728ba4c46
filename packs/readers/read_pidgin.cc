// SPDX-License-Identifier: MIT
// A theme file as Pidgin 2 reads it: "Key=Value" header lines, then "[section]" lines, each
// followed by lines of a picture and its texts separated by blanks; "\" takes the next
// character as it is, "! " before a line hides it from the picker, "#" begins a comment line.
#include <string_view>
#include <vector>

#include "packs/model/pack_text.h"
#include "packs/readers/pack_readers.h"

namespace emoconv {
namespace {

// Pidgin parts tokens at what isspace() calls a blank; line ends never reach here.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

struct Token {
  std::string text;
  bool lone_backslash = false;  ///< ends in a backslash that is the line's last character
};

// Escapes are undone before anything is trimmed: "trail\ " at the end of a line is the text
// "trail ". A backslash that is the line's very last character escapes nothing, and Pidgin
// keeps it as it is.
std::vector<Token> Tokens(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) return tokens;
    Token& token = tokens.emplace_back();
    while (at < line.size() && !IsBlank(line[at])) {
      if (line[at] == '\\') {
        if (at + 1 == line.size()) {
          token.lone_backslash = true;
        } else {
          ++at;
        }
      }
      token.text += line[at++];
    }
  }
}

// Pidgin takes these header lines wherever they stand, in a section too.
bool IsPidginHeader(std::string_view line) {
  for (const std::string_view key : {"name=", "description=", "icon=", "author="}) {
    if (LowerAscii(line.substr(0, key.size())) == key) return true;
  }
  return false;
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
    if (!in_section || IsPidginHeader(trimmed)) {
      const std::size_t equals = trimmed.find('=');
      if (equals == std::string_view::npos) {
        AddUnreadLine(reading, file, n, "header");
        return;
      }
      const std::string key = LowerAscii(TrimBlanks(trimmed.substr(0, equals)));
      const std::string value(TrimBlanks(trimmed.substr(equals + 1)));
      if (key == "name") reading.pack.info.name = value;
      if (key == "author") reading.pack.info.author = value;
      if (key == "description") reading.pack.info.description = value;
      return;
    }
    // Only the blanks before the line go here: those at its end may be escaped.
    std::string_view rest = line.substr(line.find_first_not_of(" \t"));
    bool hidden = false;
    if (rest[0] == '!' && rest.size() > 1 && IsBlank(rest[1])) {
      hidden = true;
      rest.remove_prefix(1);
    }
    std::vector<Token> tokens = Tokens(rest);
    PackPlace place{file, n, {}};
    if (tokens.empty()) return;  // a lone "!"
    const std::optional<std::string> picture = PicturePath(reading, tokens[0].text, place);
    if (!picture) return;
    for (const Token& token : tokens) {
      if (!token.lone_backslash) continue;
      PackFinding& finding = reading.findings.emplace_back();
      finding.kind = PackFindingKind::kLoneBackslash;
      finding.place = place;
      finding.text = token.text;
      finding.picture = *picture;
    }
    PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
    emoticon.picture = *picture;
    emoticon.place = std::move(place);
    emoticon.hidden = hidden;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      emoticon.texts.push_back(std::move(tokens[i].text));
    }
  });
}

}  // namespace emoconv
