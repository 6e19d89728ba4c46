// SPDX-License-Identifier: MIT
// A Pleroma (or Akkoma) emoji pack: a folder with `pack.json`, whose "files" map each shortcode
// to its picture's path and whose "pack" describes the pack ("description", "homepage",
// "license"); or, the older way, `emoji.txt`, a line an emoji: "shortcode, path, tag, ...".
#include "packs/model/pack_text.h"
#include "packs/model/shortcodes.h"
#include "packs/readers/json_tree.h"
#include "packs/readers/pack_readers.h"

namespace emoconv {
namespace {

/// Adds the emoji `shortcode` of the picture `path` as the definition file names it at `place`.
PackEmoticon* AddEmoji(PackReading& reading, std::string_view shortcode, std::string_view path,
                       const PackPlace& place) {
  std::optional<std::string> picture = PicturePath(reading, path, place);
  if (!picture) return nullptr;
  PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
  emoticon.picture = std::move(*picture);
  emoticon.place = place;
  emoticon.texts.push_back(TextOfShortcode(shortcode));
  return &emoticon;
}

bool ReadPackJson(const PackFiles& files, const std::string& file, PackReading& reading) {
  const std::optional<nlohmann::json> pack = ReadJsonDefinition(files, file, reading);
  if (!pack) return false;
  const auto list = pack->is_object() ? pack->find("files") : pack->end();
  if (!pack->is_object() || list == pack->end() || !list->is_object()) {
    return reading.Fail(PackFailure::Kind::kBrokenFile, file, 0, "it holds no \"files\" map");
  }
  if (list->size() > kPackEntryLimit) return reading.Fail(PackFailure::Kind::kTooManyFiles, file);
  if (const auto about = pack->find("pack"); about != pack->end()) {
    reading.pack.info.description = JsonString(*about, "description");
    reading.pack.info.homepage = JsonString(*about, "homepage");
    reading.pack.info.license = JsonString(*about, "license");
  }
  // The pack's name is its folder's, as the server names it.
  reading.pack.info.name = std::string(NameOfPath(FolderOfPath(file)));
  // Sorted by shortcode: the server lists a pack so too.
  for (const auto& [shortcode, path] : list->items()) {
    const PackPlace place{file, 0, {PackElement::Kind::kFile, shortcode, 0}};
    if (!path.is_string() || path.get_ref<const std::string&>().empty()) {
      AddUnreadLine(reading, file, 0, "no picture");
      reading.findings.back().place = place;
      continue;
    }
    AddEmoji(reading, shortcode, path.get_ref<const std::string&>(), place);
  }
  return true;
}

/// The picture's path as `emoji.txt` gives it: relative to the pack, or the address the server
/// serves it at, "/emoji/PACK/blob.png", whose part after the pack's folder is the path.
std::string_view EmojiTxtPath(std::string_view path) {
  constexpr std::string_view kServed = "/emoji/";
  if (path.substr(0, kServed.size()) != kServed) return path;
  const std::size_t slash = path.find('/', kServed.size());
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool ReadEmojiTxt(const PackFiles& files, const std::string& file, PackReading& reading) {
  const std::optional<std::string> text = ReadDefinitionText(files, file, reading);
  if (!text) return false;
  return ForEachDefinitionLine(*text, file, reading, [&](std::string_view line, std::size_t at) {
    if (TrimBlanks(line).empty()) return;
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
      const std::size_t comma = line.find(',', start);
      fields.push_back(TrimBlanks(line.substr(start, comma - start)));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) {
      AddUnreadLine(reading, file, at, "fields");
      return;
    }
    PackEmoticon* emoticon =
        AddEmoji(reading, fields[0], EmojiTxtPath(fields[1]), PackPlace{file, at, {}});
    if (emoticon == nullptr) return;
    for (std::size_t i = 2; i < fields.size(); ++i) {
      if (!fields[i].empty()) emoticon->keywords.emplace_back(fields[i]);
    }
  });
}

}  // namespace

bool ReadPleromaPack(const PackFiles& files, const std::string& file, PackReading& reading) {
  return LowerAscii(NameOfPath(file)) == "emoji.txt" ? ReadEmojiTxt(files, file, reading)
                                                     : ReadPackJson(files, file, reading);
}

}  // namespace emoconv
