// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "fileio/new_folder.h"
#include "packs/writers/pack_writer.h"

namespace emoconv {

/// Why a written pack could not be put in place.
struct PackOutputFailure {
  enum class Kind {
    kNone,
    kFolderNotEmpty,  ///< `path` exists and is not an empty folder
    kCreate,          ///< `path` could not be created; `number` is errno
    kWrite,           ///< `path` could not be written; `number` is errno
    kArchive,         ///< the archive could not be made; `reason` is libarchive's
  };
  Kind kind = Kind::kNone;
  std::string path;
  int number = 0;
  std::string reason;
};

/// Puts the files of `pack` (flat names) into a new folder `folder` with `fileio::NewFolder`:
/// whole or not at all, no half pack ever left under that name. A folder already there is
/// refused unless it is empty and, in a sticky, world-writable folder, trusted (else kCreate,
/// EACCES). `sync` as `fileio::NewFolder` takes it.
bool WriteNewFolder(const WrittenPack& pack, const std::string& folder, PackOutputFailure& failure,
                    fileio::NewFolder::Sync sync = fileio::NewFolder::Sync::kToDisk);

/// Writes `bytes` to the file `path` as `emoconv-cli -o` writes a list: the file is replaced
/// only once all of it is written.
bool WriteWholeFile(const std::string& bytes, const std::string& path, PackOutputFailure& failure);

}  // namespace emoconv
