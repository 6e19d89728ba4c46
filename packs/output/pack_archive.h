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
/// since 1970), so that the same pack gives the same bytes. Returns false with libarchive's
/// reason in `error`.
bool MakeArchive(const std::vector<WrittenFile>& files, ArchiveKind kind, long long time,
                 std::string& bytes, std::string& error);

}  // namespace emoconv
