// SPDX-License-Identifier: MIT
// A KDE emoticon theme, `emoticons.xml`: an <emoticon file> a picture, a <string> a text, the
// first one being the text a picker inserts.
#include <string>
#include <vector>

#include "packs/writers/planned_pack.h"

namespace emoconv {
namespace {

std::string WriteMap(const PlannedPack& pack, std::vector<WriteNote>&) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<messaging-emoticon-map>\n";
  for (const PlannedEmoticon& emoticon : pack.emoticons) {
    xml += " <emoticon file=\"" + XmlEscaped(emoticon.file) + "\">\n";
    for (const std::string& text : emoticon.texts) {
      xml += "  <string>" + XmlEscaped(text) + "</string>\n";
    }
    xml += " </emoticon>\n";
  }
  return xml + "</messaging-emoticon-map>\n";
}

}  // namespace

FormatWriter KdeWriter() { return {HoldsAnyText, WriteMap, false, false, false}; }

}  // namespace emoconv
