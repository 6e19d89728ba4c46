// SPDX-License-Identifier: MIT
// icondef.xml: each <icon> holds its <text>s and one or more <object>s, the first picture among
// them being the emoticon's picture; <meta> names the set.
#include "packs/model/pack_text.h"
#include "packs/readers/pack_readers.h"
#include "packs/readers/xml_tree.h"

namespace emoconv {

bool ReadXmppIcondef(const PackFiles& files, const std::string& file, PackReading& reading) {
  const std::optional<XmlTree> tree = ReadXmlDefinition(files, file, "icondef", reading);
  if (!tree) return false;
  std::size_t icon_number = 0;
  for (const std::size_t child : tree->elements[0].children) {
    const XmlTree::Element& element = tree->elements[child];
    if (element.name == "meta") {
      for (const std::size_t item : element.children) {
        const XmlTree::Element& meta = tree->elements[item];
        if (meta.name == "name") reading.pack.info.name = meta.text;
        if (meta.name == "version") reading.pack.info.version = meta.text;
        if (meta.name == "description") reading.pack.info.description = meta.text;
        if (meta.name == "author" && reading.pack.info.author.empty()) {
          reading.pack.info.author = meta.text;
        }
      }
      continue;
    }
    if (element.name != "icon") continue;
    ++icon_number;
    PackPlace place{file, element.line, "icon " + std::to_string(icon_number)};
    std::vector<std::string> texts;
    std::optional<std::string> object;
    for (const std::size_t item : element.children) {
      const XmlTree::Element& part = tree->elements[item];
      if (part.name == "text") texts.push_back(part.text);
      if (part.name == "object" && !object) {
        const std::string_view mime = part.Attribute("mime").value_or("image/");
        if (mime.substr(0, 6) == "image/") object = std::string(TrimBlanks(part.text));
      }
    }
    if (!object) {
      AddUnreadLine(reading, file, element.line, "no picture");
      continue;
    }
    const std::optional<std::string> picture = PicturePath(reading, *object, place);
    if (!picture) continue;
    PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
    emoticon.picture = *picture;
    emoticon.place = std::move(place);
    emoticon.texts = std::move(texts);
  }
  return true;
}

}  // namespace emoconv
