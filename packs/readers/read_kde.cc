// SPDX-License-Identifier: MIT
// emoticons.xml: <emoticon file="..."> with its <string> texts; the file name may lack its
// extension, in which case the picture is the file of that name with a picture extension.
#include <absl/container/flat_hash_map.h>

#include "packs/model/pack_text.h"
#include "packs/readers/pack_readers.h"
#include "packs/readers/xml_tree.h"

namespace emoconv {
namespace {

std::string_view Stem(std::string_view path) {
  const std::string_view name = NameOfPath(path);
  const std::size_t dot = name.rfind('.');
  return path.substr(
      0, path.size() - name.size() + (dot == std::string_view::npos ? name.size() : dot));
}

}  // namespace

bool ReadKdeEmoticons(const PackFiles& files, const std::string& file, PackReading& reading) {
  const std::optional<XmlTree> tree =
      ReadXmlDefinition(files, file, "messaging-emoticon-map", reading);
  if (!tree) return false;
  // A name without extension finds its picture by the name less the extension; the first in
  // sorted order wins when there are several ("smile.gif" before "smile.png").
  absl::flat_hash_map<std::string, std::string> by_stem;
  bool listed = false;
  std::size_t number = 0;
  for (const XmlTree::Element element : tree->root().children()) {
    if (element.name() != "emoticon") continue;
    ++number;
    PackPlace place{file, element.line(), {PackElement::Kind::kEmoticon, {}, number}};
    const std::optional<std::string_view> name = element.Attribute("file");
    if (!name || name->empty()) {
      AddUnreadLine(reading, file, element.line(), "no picture");
      continue;
    }
    std::optional<std::string> picture = PicturePath(reading, *name, place);
    if (!picture) continue;
    if (!HasPictureExtension(*picture)) {
      if (!listed) {
        listed = true;
        for (const std::string& path : files.List()) {
          if (HasPictureExtension(path)) by_stem.try_emplace(std::string(Stem(path)), path);
        }
      }
      if (const auto found = by_stem.find(*picture); found != by_stem.end()) {
        picture = found->second;
      }
    }
    PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
    emoticon.picture = std::move(*picture);
    emoticon.place = std::move(place);
    for (const XmlTree::Element item : element.children()) {
      if (item.name() == "string") emoticon.texts.emplace_back(item.text());
    }
  }
  return true;
}

}  // namespace emoconv
