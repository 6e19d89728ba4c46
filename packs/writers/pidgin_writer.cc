// SPDX-License-Identifier: MIT
// A Pidgin smiley theme: a header of Name, Description and Author (Pidgin refuses a theme
// without them), one section, then a line a picture: its name, then its texts, separated by
// blanks; a backslash takes the next character as it is.
#include <string>
#include <string_view>
#include <vector>

#include "packs/writers/planned_pack.h"

namespace emoconv {
namespace {

// Pidgin reads a line into 256 bytes and a token into 64.
constexpr std::size_t kLongestToken = 63;
constexpr std::size_t kLongestLine = 254;

bool PidginHolds(std::string_view text, WriteNote& note) {
  if (text.size() <= kLongestToken) return true;
  note.kind = WriteNoteKind::kTextTooLong;
  note.number = kLongestToken;
  return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string Escaped(std::string_view token, bool first_on_line) {
  std::string escaped;
  for (std::size_t at = 0; at < token.size(); ++at) {
    const char c = token[at];
    // A line that begins with '[', '#' or '!', or that holds a '=' before its first blank, would
    // be read as a section, a comment, a hidden line or a header key.
    const bool special_first =
        first_on_line && at == 0 &&
        (c == '[' || c == '#' || c == '!' || token.find('=') != std::string_view::npos);
    if (IsBlank(c) || c == '\\' || special_first) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string HeaderValue(const std::string& value, const char* otherwise) {
  return value.empty() ? otherwise : value;
}

std::string WriteTheme(const PlannedPack& pack, std::vector<WriteNote>& notes) {
  std::string theme;
  const std::string name = HeaderValue(pack.info.name, "Emoticons");
  theme += "Name=" + name + "\n";
  theme += "Description=" + HeaderValue(pack.info.description, name.c_str()) + "\n";
  theme += "Author=" + HeaderValue(pack.info.author, "unknown") + "\n";
  theme += "\n[default]\n";
  for (const PlannedEmoticon& emoticon : pack.emoticons) {
    std::string line = emoticon.hidden ? "! " : "";
    line += Escaped(emoticon.file, !emoticon.hidden);
    for (const std::string& text : emoticon.texts) {
      const std::string token = Escaped(text, false);
      if (line.size() + 1 + token.size() > kLongestLine) {
        WriteNote note;
        note.kind = WriteNoteKind::kLineTooLong;
        note.emoticon = emoticon.index;
        note.text = text;
        note.picture = emoticon.file;
        note.number = kLongestLine;
        notes.push_back(std::move(note));
        continue;
      }
      line += ' ';
      line += token;
    }
    theme += line + "\n";
  }
  return theme;
}

}  // namespace

FormatWriter PidginWriter() { return {PidginHolds, WriteTheme, false, false, false}; }

}  // namespace emoconv
