// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "packs/writers/pack_writer.h"

namespace emoconv {

/// The archive kinds a written pack can go into.
enum class ArchiveKind {
  kNone,   ///< a folder
  kTarGz,  ///< `.tar.gz`, `.tgz`
  kZip,    ///< `.zip`, `.jisp`
};

/// The archive kind that a file name asks for by its ending, in any letter case.
ArchiveKind ArchiveKindOfName(std::string_view name);

/// `files` as one archive of `kind`: regular files, readable by everyone, dated `time` (seconds
/// since 1970), so that the same pack gives the same bytes; names as their UTF-8 bytes. A tar
/// has a plain ustar header for each file, and a pax record before it only for a path too long
/// for one; a zip marks the names that are not ASCII as UTF-8. Returns false with the reason in
/// `error`.
bool MakeArchive(const std::vector<WrittenFile>& files, ArchiveKind kind, long long time,
                 std::string& bytes, std::string& error);

}  // namespace emoconv
