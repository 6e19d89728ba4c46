// SPDX-License-Identifier: MIT
// A Misskey server's custom emoji as its import takes them: a .zip with `meta.json` at its top
// beside the pictures. The file is what the server's export writes ("metaVersion" 2), less what
// only a server knows (its host, ids, addresses): for each emoji its picture's "fileName",
// "downloaded": true, and "emoji" with "name", "category", "aliases" and "license". A name is
// one or more ASCII letters, digits and '_'.
#include <nlohmann/json.hpp>

#include "packs/model/shortcodes.h"
#include "packs/writers/planned_pack.h"
#include "packs/writers/server_pictures.h"

namespace emoconv {
namespace {

bool MisskeyName(std::string_view name, WriteNote& note) {
  if (IsWordShortcode(name, 1)) return true;
  note.kind = WriteNoteKind::kShortcodeRule;
  return false;
}

bool MisskeyTakes(const ImageFile& image, std::size_t size, const WriteNote& base,
                  std::vector<WriteNote>& notes) {
  return TakesServerPicture({{"png", "gif", "jpeg", "webp"}, 0, 0, 0}, image, size, base, notes);
}

/// `text`, or null where it is empty, as the server writes a value it lacks.
nlohmann::json OrNull(const std::string& text) {
  return text.empty() ? nlohmann::json() : nlohmann::json(text);
}

std::string WriteMeta(const PlannedPack& pack, std::vector<WriteNote>&) {
  nlohmann::ordered_json emojis = nlohmann::ordered_json::array();
  for (const PlannedEmoticon& emoticon : pack.emoticons) {
    nlohmann::ordered_json emoji;
    emoji["name"] = emoticon.texts.front();
    emoji["category"] = OrNull(emoticon.category);
    emoji["aliases"] = emoticon.keywords;
    emoji["license"] = OrNull(emoticon.license);
    nlohmann::ordered_json entry;
    entry["fileName"] = emoticon.file;
    entry["downloaded"] = true;
    entry["emoji"] = std::move(emoji);
    emojis.push_back(std::move(entry));
  }
  nlohmann::ordered_json meta;
  meta["metaVersion"] = 2;
  meta["emojis"] = std::move(emojis);
  return meta.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

FormatWriter MisskeyWriter() {
  FormatWriter writer{HoldsAnyText, WriteMeta, false, false, false};
  writer.details = kDetailCategory | kDetailKeywords | kDetailLicense;
  writer.by_shortcode = true;
  writer.named_by_shortcode = true;
  writer.shortcode_rule = MisskeyName;
  writer.takes_picture = MisskeyTakes;
  return writer;
}

}  // namespace emoconv
