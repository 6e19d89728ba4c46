// SPDX-License-Identifier: MIT
// A Pleroma emoji pack: a folder (or a .zip) with `pack.json` at its top beside the pictures,
// "files" mapping each shortcode to its picture, "pack" describing the pack as the server's
// own pack.json does. Several shortcodes may share a picture.
//
// Neither the server's loading of a pack nor its adding of a file to one (`add_file`, in
// lib/pleroma/emoji/pack.ex) checks a picture's type; its documentation on custom emoji (and
// Akkoma's) asks for PNG (APNG too) "under 50kb for compatibility with mastodon". So every
// picture recognised is written, with a mild note past 50 KiB and for a type that other
// fediverse servers may not show.
#include <nlohmann/json.hpp>

#include "packs/writers/planned_pack.h"
#include "packs/writers/server_pictures.h"

namespace emoconv {
namespace {

bool PleromaTakes(const ImageFile& image, std::size_t size, const WriteNote& base,
                  std::vector<WriteNote>& notes) {
  return TakesServerPicture({{}, 0, 0, 50 * 1024, {"png", "gif", "jpeg", "webp"}}, image, size,
                            base, notes);
}

std::string WritePackJson(const PlannedPack& pack, std::vector<WriteNote>&) {
  nlohmann::json files = nlohmann::json::object();
  for (const PlannedEmoticon& emoticon : pack.emoticons) {
    for (const std::string& shortcode : emoticon.texts) files[shortcode] = emoticon.file;
  }
  nlohmann::json about;
  about["description"] = pack.info.description;
  about["homepage"] = pack.info.homepage;
  about["license"] = pack.info.license;
  about["share-files"] = true;
  about["can-download"] = true;
  nlohmann::json json;
  json["files"] = std::move(files);
  json["files_count"] = json["files"].size();
  json["pack"] = std::move(about);
  return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

FormatWriter PleromaWriter() {
  FormatWriter writer{HoldsAnyText, WritePackJson, false, false, false};
  writer.details = kDetailHomepage | kDetailPackLicense;
  writer.by_shortcode = true;
  writer.takes_picture = PleromaTakes;
  return writer;
}

}  // namespace emoconv
