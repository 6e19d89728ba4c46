// SPDX-License-Identifier: MIT
// A Misskey server's custom emoji as its import takes them: a .zip with `meta.json` at its top
// beside the pictures. The file is what the server's export writes ("metaVersion" 2), less what
// only a server knows (its host, ids, addresses): for each emoji its picture's "fileName",
// "downloaded": true, and "emoji" with "name", "category", "aliases" and "license".
//
// The rules are the server's import of such a zip and its admin endpoint for adding an emoji
// (packages/backend/src/queue/processors/ImportCustomEmojisProcessorService.ts, const.ts): an
// emoji is skipped whose name is not one or more ASCII letters, digits and '_', or is longer
// than 255, or whose file name is not such a word followed by extensions of ASCII letters and
// digits, or is longer than 255; the picture's type is one of FILE_TYPE_IMAGE.
#include <nlohmann/json.hpp>

#include "packs/model/shortcodes.h"
#include "packs/writers/planned_pack.h"
#include "packs/writers/server_pictures.h"

namespace emoconv {
namespace {

/// The longest name, and file name, the server imports.
constexpr std::size_t kLongestName = 255;

/// The note's `number` is the longest name when the name is too long, and 0 when it holds
/// another character.
bool MisskeyName(std::string_view name, WriteNote& note) {
  const bool word = IsWordShortcode(name, 1);
  if (word && name.size() <= kLongestName) return true;
  note.kind = WriteNoteKind::kShortcodeRule;
  note.number = word ? kLongestName : 0;
  return false;
}

/// A word, then extensions of ASCII letters and digits: "blob.png", "a_1.tar.gz".
bool MisskeyFileName(std::string_view file) {
  if (file.size() > kLongestName) return false;
  std::size_t dot = file.find('.');
  if (!IsWordShortcode(file.substr(0, dot), 1)) return false;
  while (dot != std::string_view::npos) {
    const std::size_t next = file.find('.', dot + 1);
    const std::string_view extension = file.substr(dot + 1, next - dot - 1);
    if (extension.find('_') != std::string_view::npos || !IsWordShortcode(extension, 1)) {
      return false;
    }
    dot = next;
  }
  return true;
}

/// The picture types of FILE_TYPE_IMAGE that pictures are recognised by here: image/avif is
/// not, and image/apng is a PNG.
bool MisskeyTakes(const ImageFile& image, std::size_t size, const WriteNote& base,
                  std::vector<WriteNote>& notes) {
  return TakesServerPicture({{"png", "gif", "jpeg", "webp", "bmp", "tiff", "ico"}, 0, 0, 0}, image,
                            size, base, notes);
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
  writer.file_name_rule = MisskeyFileName;
  return writer;
}

}  // namespace emoconv
