// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "packs/model/pack.h"
#include "packs/model/pack_reading.h"
#include "packs/model/pack_text.h"
#include "packs/readers/xml_tree.h"

namespace emoconv {

// Each reader reads the definition file `file` (a path inside `files`) into `reading.pack`,
// pictures named relative to the file's folder, and gives false with `reading.failure` set
// when the file cannot be read as its format.

bool ReadPidginTheme(const PackFiles& files, const std::string& file, PackReading& reading);
bool ReadAdiumPlist(const PackFiles& files, const std::string& file, PackReading& reading);
bool ReadXmppIcondef(const PackFiles& files, const std::string& file, PackReading& reading);
bool ReadKdeEmoticons(const PackFiles& files, const std::string& file, PackReading& reading);
bool ReadMirandaSet(const PackFiles& files, const std::string& file, PackReading& reading);
bool ReadPhpbbPak(const PackFiles& files, const std::string& file, PackReading& reading);
bool ReadMessengerList(const PackFiles& files, const std::string& file, PackReading& reading);
bool ReadDefinitionList(const PackFiles& files, const std::string& file, PackReading& reading);
bool ReadMisskeyMeta(const PackFiles& files, const std::string& file, PackReading& reading);
bool ReadPleromaPack(const PackFiles& files, const std::string& file, PackReading& reading);

/// What `tootctl emoji import` makes of a file of its archive.
enum class MastodonFile {
  kEmoji,         ///< an emoji: a name ending in ".png" or ".gif", in that letter case
  kShadow,        ///< a macOS shadow file ("._blob.png"), which the server skips
  kOtherPicture,  ///< a picture of another format or ending ("x.jpg", "x.PNG"): skipped
  kOther,         ///< anything else: no picture
};

/// What `tootctl emoji import` makes of the file at `path` (inside the pack).
MastodonFile MastodonFileKind(std::string_view path);

/// A Mastodon server's emoji: the .png and .gif pictures of the pack, ":name:" from each file's
/// name; other pictures and macOS shadow files ("._name.png") left out with a finding. `file` is
/// unused.
bool ReadMastodonPictures(const PackFiles& files, const std::string& file, PackReading& reading);

/// A bare folder of pictures: one emoticon a picture, ":name:" from its file name. `file` is
/// unused.
bool ReadPictureFolder(const PackFiles& files, const std::string& file, PackReading& reading);

/// The bytes of the definition file `file`, within `kPackDefinitionFileLimit`; nothing, with the
/// failure in `reading`, when it cannot be read.
std::optional<std::string> ReadDefinitionFile(const PackFiles& files, const std::string& file,
                                              PackReading& reading);

/// The definition file `file` as UTF-8 text (see `PackTextAsUtf8`); nothing, with the failure in
/// `reading`, when it cannot be read or its encoding is broken.
std::optional<std::string> ReadDefinitionText(const PackFiles& files, const std::string& file,
                                              PackReading& reading,
                                              UnmarkedText unmarked = UnmarkedText::kUtf8OrCp1250);

/// The definition file `file` as an XML tree whose root element is `root`; nothing, with the
/// failure in `reading`, when it cannot be read, is broken or has another root.
std::optional<XmlTree> ReadXmlDefinition(const PackFiles& files, const std::string& file,
                                         std::string_view root, PackReading& reading);

/// Calls `line` for each line of the definition file `file`, whose text is `text`; false, with
/// the failure in `reading`, at a line longer than `kPackLineLimit`.
bool ForEachDefinitionLine(std::string_view text, const std::string& file, PackReading& reading,
                           const std::function<void(std::string_view, std::size_t)>& line);

/// Adds a finding that line `line` of `file` gives no emoticon, `why` (a short English tag that
/// the wording maps).
void AddUnreadLine(PackReading& reading, const std::string& file, std::size_t line,
                   std::string why);

/// The path inside the pack of the picture `name` that the definition file `place.file` names
/// at `place`, seen from that file's folder; nothing, with a finding, when the name leads out of
/// the pack.
std::optional<std::string> PicturePath(PackReading& reading, std::string_view name,
                                       const PackPlace& place);

}  // namespace emoconv
