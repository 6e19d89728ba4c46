// SPDX-License-Identifier: MIT
#include "packs/writers/definition_list_writer.h"

#include <string_view>

#include "conversion/cp1250.h"

namespace emoconv {
namespace {

// A text or picture name fits a list field only when it is non-empty and has no comma and no
// double quote; "a,b" fails, and so does "".
bool Expressible(std::string_view text) {
  return !text.empty() && text.find_first_of(",\"") == std::string_view::npos;
}

// One text gives a plain line "a","pic"; several give a group ("a","b"),"pic". An empty run writes
// nothing, so flushing an empty run is harmless.
void WriteLine(const std::vector<std::string_view>& texts, const std::string& picture,
               std::string& list) {
  if (texts.empty()) return;
  if (texts.size() == 1) {
    list.append("\"").append(texts[0]).append("\",\"");
  } else {
    list += '(';
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) list += ',';
      list.append("\"").append(texts[i]).append("\"");
    }
    list.append("),\"");
  }
  list.append(picture).append("\"\r\n");
}

}  // namespace

std::string DefinitionListOf(const CheckedPack& pack, const Pack& source,
                             std::vector<PackFinding>& findings) {
  std::string list;
  for (const CheckedEmoticon& emoticon : pack.emoticons) {
    const PackEmoticon& from = source.emoticons[emoticon.source];
    const auto left_out = [&](const std::string& text) {
      PackFinding& finding = findings.emplace_back();
      finding.kind = PackFindingKind::kNotInDefinitions;
      finding.place = from.place;
      finding.picture = from.picture;
      finding.text = Cp1250ToUtf8(text);
    };
    // A picture name that a field cannot hold drops the whole emoticon, with one finding for each
    // of its texts.
    if (!Expressible(emoticon.list_name)) {
      for (const std::string& text : emoticon.texts) left_out(text);
      continue;
    }
    // Texts without a tilde gather into one group, and a tilde text flushes the run first so the
    // order holds: texts a, b~, c give three plain lines, "a", "b~" and "c".
    std::vector<std::string_view> run;
    for (const std::string& text : emoticon.texts) {
      if (!Expressible(text)) {
        left_out(text);
      } else if (text.find('~') != std::string::npos) {
        WriteLine(run, emoticon.list_name, list);
        run.clear();
        WriteLine({text}, emoticon.list_name, list);
      } else {
        run.push_back(text);
      }
    }
    WriteLine(run, emoticon.list_name, list);
  }
  return list;
}

}  // namespace emoconv
