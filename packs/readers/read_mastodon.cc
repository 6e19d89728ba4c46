// SPDX-License-Identifier: MIT
// A Mastodon server's custom emoji as `tootctl emoji import` takes them: the .png and .gif files
// of a .tar.gz, each named by its shortcode; macOS shadow files ("._blob.png") are skipped,
// as the server skips them.
#include "packs/model/pack_text.h"
#include "packs/model/shortcodes.h"
#include "packs/readers/pack_readers.h"

namespace emoconv {

MastodonFile MastodonFileKind(std::string_view path) {
  const std::string_view name = NameOfPath(path);
  // The server compares the ending in its own letter case.
  if (!EndsWith(name, ".png") && !EndsWith(name, ".gif")) {
    return HasPictureExtension(name) ? MastodonFile::kOtherPicture : MastodonFile::kOther;
  }
  return name.substr(0, 2) == "._" ? MastodonFile::kShadow : MastodonFile::kEmoji;
}

bool ReadMastodonPictures(const PackFiles& files, const std::string&, PackReading& reading) {
  for (const std::string& path : files.List()) {
    switch (MastodonFileKind(path)) {
      case MastodonFile::kOther:
        continue;
      case MastodonFile::kOtherPicture:
        reading.findings.push_back(SkippedEntry(path, "not png or gif"));
        continue;
      case MastodonFile::kShadow:
        reading.findings.push_back(SkippedEntry(path, "shadow"));
        continue;
      case MastodonFile::kEmoji:
        break;
    }
    const std::string_view name = NameOfPath(path);
    PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
    emoticon.picture = path;
    emoticon.place.file = path;
    emoticon.texts.push_back(TextOfShortcode(name.substr(0, name.size() - 4)));
  }
  if (reading.pack.emoticons.empty()) return reading.Fail(PackFailure::Kind::kNotAPack, "");
  return true;
}

}  // namespace emoconv
