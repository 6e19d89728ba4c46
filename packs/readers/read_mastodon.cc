// SPDX-License-Identifier: MIT
// A Mastodon server's custom emoji as `tootctl emoji import` takes them: the .png and .gif files
// of a .tar.gz, each named by its shortcode; macOS shadow files ("._blob.png") are skipped,
// as the server skips them.
#include "packs/model/pack_text.h"
#include "packs/model/shortcodes.h"
#include "packs/readers/pack_readers.h"

namespace emoconv {
bool ReadMastodonPictures(const PackFiles& files, const std::string&, PackReading& reading) {
  for (const std::string& path : files.List()) {
    const std::string_view name = NameOfPath(path);
    // The server compares the ending in its own letter case.
    if (!EndsWith(name, ".png") && !EndsWith(name, ".gif")) {
      if (HasPictureExtension(name))
        reading.findings.push_back(SkippedEntry(path, "not png or gif"));
      continue;
    }
    if (name.substr(0, 2) == "._") {
      reading.findings.push_back(SkippedEntry(path, "shadow"));
      continue;
    }
    PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
    emoticon.picture = path;
    emoticon.place.file = path;
    emoticon.texts.push_back(TextOfShortcode(name.substr(0, name.size() - 4)));
  }
  if (reading.pack.emoticons.empty()) return reading.Fail(PackFailure::Kind::kNotAPack, "");
  return true;
}

}  // namespace emoconv
