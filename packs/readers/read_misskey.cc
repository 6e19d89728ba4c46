// SPDX-License-Identifier: MIT
// A Misskey server's export of custom emoji: `meta.json` beside the pictures. Its "emojis"
// list holds for each emoji the picture's "fileName", whether the server could "download" it
// when exporting, and the "emoji" itself: "name", "category", "aliases", "license". Versions 1
// and 2 of the file ("metaVersion") agree on these; an entry without "emoji" is read as the
// emoji itself.
#include "packs/model/shortcodes.h"
#include "packs/readers/json_tree.h"
#include "packs/readers/pack_readers.h"

namespace emoconv {

bool ReadMisskeyMeta(const PackFiles& files, const std::string& file, PackReading& reading) {
  const std::optional<nlohmann::json> meta = ReadJsonDefinition(files, file, reading);
  if (!meta) return false;
  const auto list = meta->is_object() ? meta->find("emojis") : meta->end();
  if (!meta->is_object() || list == meta->end() || !list->is_array()) {
    return reading.Fail(PackFailure::Kind::kBrokenFile, file, 0, "it holds no \"emojis\" list");
  }
  if (list->size() > kPackEntryLimit) return reading.Fail(PackFailure::Kind::kTooManyFiles, file);
  std::size_t number = 0;
  for (const nlohmann::json& entry : *list) {
    ++number;
    const PackPlace place{file, 0, {PackElement::Kind::kEmoji, {}, number}};
    if (!entry.is_object()) {
      AddUnreadLine(reading, file, 0, "no dictionary");
      reading.findings.back().place = place;
      continue;
    }
    const auto inner = entry.find("emoji");
    const nlohmann::json& emoji = inner != entry.end() ? *inner : entry;
    const std::string name = JsonString(emoji, "name");
    const std::string file_name = JsonString(entry, "fileName");
    if (name.empty() || file_name.empty()) {
      AddUnreadLine(reading, file, 0, name.empty() ? "no name" : "no picture");
      reading.findings.back().place = place;
      continue;
    }
    // The server leaves out of the archive what it could not download, and skips it on import.
    const auto downloaded = entry.find("downloaded");
    if (downloaded == entry.end() || !downloaded->is_boolean() || !downloaded->get<bool>()) {
      PackFinding finding = SkippedEntry(TextOfShortcode(name), "not downloaded");
      finding.place = place;
      reading.findings.push_back(std::move(finding));
      continue;
    }
    std::optional<std::string> picture = PicturePath(reading, file_name, place);
    if (!picture) continue;
    PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
    emoticon.picture = std::move(*picture);
    emoticon.place = place;
    emoticon.texts.push_back(TextOfShortcode(name));
    emoticon.category = JsonString(emoji, "category");
    emoticon.license = JsonString(emoji, "license");
    if (const auto aliases = emoji.find("aliases"); aliases != emoji.end() && aliases->is_array()) {
      for (const nlohmann::json& alias : *aliases) {
        if (alias.is_string() && !alias.get_ref<const std::string&>().empty()) {
          emoticon.keywords.push_back(alias.get<std::string>());
        }
      }
    }
  }
  return true;
}

}  // namespace emoconv
