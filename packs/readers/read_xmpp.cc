// SPDX-License-Identifier: MIT
// icondef.xml: each <icon> holds its <text>s and one or more <object>s (in older sets
// <graphic>s), the first picture among them being the emoticon's picture; <meta> names the set.
#include "packs/model/pack_text.h"
#include "packs/readers/pack_readers.h"
#include "packs/readers/xml_tree.h"

namespace emoconv {
namespace {

/// Whether `part` of an icon names a picture: an <object> or <graphic> whose type, if given,
/// is an image's.
bool IsPicture(const XmlTree::Element& part) {
  if (part.name() != "object" && part.name() != "graphic") return false;
  return part.Attribute("mime").value_or("image/").substr(0, 6) == "image/";
}

}  // namespace

bool ReadXmppIcondef(const PackFiles& files, const std::string& file, PackReading& reading) {
  const std::optional<XmlTree> tree = ReadXmlDefinition(files, file, "icondef", reading);
  if (!tree) return false;
  std::size_t icon_number = 0;
  for (const XmlTree::Element element : tree->root().children()) {
    if (element.name() == "meta") {
      for (const XmlTree::Element meta : element.children()) {
        if (meta.name() == "name") reading.pack.info.name = meta.text();
        if (meta.name() == "version") reading.pack.info.version = meta.text();
        if (meta.name() == "description") reading.pack.info.description = meta.text();
        if (meta.name() == "author" && reading.pack.info.author.empty()) {
          reading.pack.info.author = meta.text();
        }
      }
      continue;
    }
    if (element.name() != "icon") continue;
    ++icon_number;
    PackPlace place{file, element.line(), {PackElement::Kind::kIcon, {}, icon_number}};
    std::vector<std::string> texts;
    std::optional<std::string_view> object;
    for (const XmlTree::Element part : element.children()) {
      if (part.name() == "text") texts.emplace_back(part.text());
      if (!object && IsPicture(part)) object = TrimBlanks(part.text());
    }
    if (!object) {
      AddUnreadLine(reading, file, element.line(), "no picture");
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
