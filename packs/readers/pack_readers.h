// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "packs/model/pack.h"
#include "packs/model/pack_reading.h"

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

/// A bare folder of pictures: one emoticon a picture, ":name:" from its file name. `file` is
/// unused.
bool ReadPictureFolder(const PackFiles& files, const std::string& file, PackReading& reading);

/// The bytes of the definition file `file`, within `kPackDefinitionFileLimit`; nothing, with the
/// failure in `reading`, when it cannot be read.
std::optional<std::string> ReadDefinitionFile(const PackFiles& files, const std::string& file,
                                              PackReading& reading);

/// Adds a finding that line `line` of `file` gives no emoticon, `why` (a short English tag that
/// the wording maps).
void AddUnreadLine(PackReading& reading, const std::string& file, std::size_t line,
                   std::string why);

/// The path inside the pack of the picture `name` that the definition file in `folder` names at
/// `place`; nothing, with a finding, when the name leads out of the pack.
std::optional<std::string> PicturePath(PackReading& reading, const std::string& folder,
                                       std::string_view name, const PackPlace& place);

}  // namespace emoconv
