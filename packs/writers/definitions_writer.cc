// SPDX-License-Identifier: MIT
// The program's own definition list, Windows-1250 with CR LF: a picture's texts as a group line,
// ("a","b"),"picture", or one text as a plain line, "a","picture". The converter cuts fields at
// every comma and drops every double quote, so no text may hold either; it drops tildes from a
// group's first and last text, so a picture with a tilde in any text gets plain lines.
#include <string>
#include <string_view>
#include <vector>

#include "conversion/cp1250.h"
#include "packs/writers/planned_pack.h"

namespace emoconv {
namespace {

bool DefinitionsHold(std::string_view text, WriteNote& note) {
  if (text.find_first_of(",\"") != std::string_view::npos) {
    note.kind = WriteNoteKind::kCommaOrQuote;
    return false;
  }
  return HoldsInCodePage(text, note);
}

std::string Quoted(const std::string& utf8) {
  return "\"" + Utf8ToCp1250(utf8).value_or(std::string()) + "\"";
}

std::string WriteDefinitions(const PlannedPack& pack, std::vector<WriteNote>&) {
  std::string list;
  for (const PlannedEmoticon& emoticon : pack.emoticons) {
    const std::string file = Quoted(emoticon.file);
    bool tilde = false;
    for (const std::string& text : emoticon.texts) tilde |= text.find('~') != std::string::npos;
    if (emoticon.texts.size() == 1 || tilde) {
      for (const std::string& text : emoticon.texts) list += Quoted(text) + "," + file + "\r\n";
      continue;
    }
    std::string group = "(";
    for (const std::string& text : emoticon.texts) {
      if (group.size() > 1) group += ',';
      group += Quoted(text);
    }
    list += group + ")," + file + "\r\n";
  }
  return list;
}

}  // namespace

FormatWriter DefinitionsWriter() {
  return {DefinitionsHold, WriteDefinitions, false, false, true, true};
}

}  // namespace emoconv
