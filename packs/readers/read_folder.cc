// SPDX-License-Identifier: MIT
#include "packs/model/pack_text.h"
#include "packs/model/shortcodes.h"
#include "packs/readers/pack_readers.h"

namespace emoconv {

// Every listed file with a picture extension becomes one emoticon, its text the shortcode text of
// its name before the last dot: "smile.png" gives that of "smile", and a name without a dot is
// taken whole.
bool ReadPictureFolder(const PackFiles& files, const std::string&, PackReading& reading) {
  for (const std::string& path : files.List()) {
    if (!HasPictureExtension(path)) continue;
    const std::string_view name = NameOfPath(path);
    PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
    emoticon.picture = path;
    emoticon.place.file = path;
    emoticon.texts.push_back(TextOfShortcode(name.substr(0, name.rfind('.'))));
  }
  if (reading.pack.emoticons.empty()) return reading.Fail(PackFailure::Kind::kNotAPack, "");
  return true;
}

}  // namespace emoconv
