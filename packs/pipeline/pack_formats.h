// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "packs/model/pack.h"
#include "packs/model/pack_reading.h"
#include "packs/model/pack_text.h"
#include "packs/writers/planned_pack.h"

namespace emoconv {

/// Reads the definition file `file` (a path inside the files) into the reading.
using PackReader = bool (*)(const PackFiles& files, const std::string& file, PackReading& reading);

/// One format the program knows: everything about it that is not its reader's or writer's
/// own code. Every list of formats elsewhere comes from this table.
struct PackFormatEntry {
  PackFormat format;
  std::string_view name;  ///< on the command line and in messages: "pidgin", "zelvo", ...
  /// The definition file's fixed names and name endings, lower case, compared without regard to
  /// letter case: "theme", "emoticons.plist", ".msl".
  std::vector<std::string_view> file_names;
  /// Whether the first bytes of a file say that it is of this format, whatever its name; null
  /// where only the name tells.
  bool (*looks_like)(std::string_view head);
  /// In a folder or an archive, a file with this name ending is the pack's definition file
  /// when `looks_like` says so of its first bytes: a list the program wrote beside its
  /// pictures. Empty: only `file_names` find it there.
  std::string_view content_ending;
  PackReader reader;
  /// The writer; null for a format that is only read.
  FormatWriter (*writer)();
  /// The definition file the writer writes; empty: the pack's name with `written_extension`.
  std::string_view written_file;
  std::string_view written_extension;
  /// How a definition file without a byte-order mark is decoded to be shown.
  UnmarkedText encoding;
  /// A list of use without its pictures: it can be written alone into one file.
  bool list_alone;
  /// What the name of the one folder holding the pack inside an archive ends in.
  std::string_view folder_suffix;
  /// A pack of pictures alone, found without a definition file (a bare folder, Mastodon's).
  bool pictures_alone = false;
  /// Written into an archive with its files at the top, as the servers unpack it.
  bool archive_at_top = false;
};

/// Every format, the real packs' first, then the program's own lists, then a bare folder.
const std::vector<PackFormatEntry>& PackFormats();

/// The entry of `format`.
const PackFormatEntry& FormatEntry(PackFormat format);

/// The entry named `name` on the command line, or null.
const PackFormatEntry* FormatEntryNamed(std::string_view name);

/// The format named `name` on the command line ("pidgin", "zelvo", ...), or nothing.
std::optional<PackFormat> PackFormatNamed(std::string_view name);

/// The command line's name of `format`.
std::string_view PackFormatName(PackFormat format);

/// The names of the formats that can be written, ", " between them.
std::string WritableFormatNames();

/// The format that a definition file named `name` always has, by its name alone.
std::optional<PackFormat> FormatByFileName(std::string_view name);

/// The format of a single definition file named `name` beginning with `head`, from its fixed
/// name or extension first, then from its content: a definition list when nothing else fits.
PackFormat DetectFileFormat(std::string_view name, std::string_view head);

/// The name of the definition file that `format` writes ("theme", "Emoticons.plist", ...);
/// empty for a pack of pictures alone.
std::string DefinitionFileName(PackFormat format, const PackInfo& info);

/// The name of the one folder that holds the pack inside an archive: the pack's name, made a
/// safe file name ("Emoticons" without one), ending in ".AdiumEmoticonset" for an Adium set.
std::string PackFolderName(PackFormat format, const PackInfo& info);

}  // namespace emoconv
