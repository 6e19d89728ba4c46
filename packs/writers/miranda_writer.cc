// SPDX-License-Identifier: MIT
// A Miranda smiley set, `.msl` in UTF-8 with a byte-order mark: a header of Name and Author,
// then `Smiley = "picture", 0, "texts", "tooltip"` a picture, `Smiley*` for a hidden one.
// Texts are separated by blanks; in them %%_%% is a blank, %%''%% a double quote and &#N; the
// character N.
#include <string>
#include <string_view>
#include <vector>

#include "conversion/utf8.h"
#include "packs/writers/planned_pack.h"

namespace emoconv {
namespace {

// Blanks and quotes take the set's own escapes; '%' and '&' are written as numbers so that no
// text reads as an escape.
std::string MirandaEscaped(std::string_view text) {
  return Escaped(text,
                 {{' ', "%%_%%"}, {'"', "%%''%%"}, {'%', "&#37;"}, {'&', "&#38;"}, {'\t', "&#9;"}});
}

// A header value cannot hold a double quote: it becomes an apostrophe, with a note.
std::string Quoted(std::string_view value, const char* field, std::vector<WriteNote>& notes) {
  std::string quoted = "\"";
  for (const char c : value) quoted += c == '"' ? '\'' : c;
  if (value.find('"') != std::string_view::npos) {
    WriteNote note;
    note.kind = WriteNoteKind::kInfoChanged;
    note.text = field;
    notes.push_back(std::move(note));
  }
  return quoted + "\"";
}

std::string WriteSet(const PlannedPack& pack, std::vector<WriteNote>& notes) {
  std::string set(kUtf8ByteOrderMark);
  set += "Name = " + Quoted(pack.info.name.empty() ? "Emoticons" : pack.info.name, "name", notes) +
         "\r\n";
  if (!pack.info.author.empty())
    set += "Author = " + Quoted(pack.info.author, "author", notes) + "\r\n";
  if (!pack.info.version.empty())
    set += "Version = " + Quoted(pack.info.version, "version", notes) + "\r\n";
  set += "\r\n";
  for (const PlannedEmoticon& emoticon : pack.emoticons) {
    std::string texts;
    for (const std::string& text : emoticon.texts) {
      if (!texts.empty()) texts += ' ';
      texts += MirandaEscaped(text);
    }
    set += emoticon.hidden ? "Smiley* = \"" : "Smiley = \"";
    set += emoticon.file + "\", 0, \"" + texts + "\", \"" + MirandaEscaped(emoticon.texts.front()) +
           "\"\r\n";
  }
  return set;
}

}  // namespace

FormatWriter MirandaWriter() { return {HoldsAnyText, WriteSet, false, false, false}; }

}  // namespace emoconv
