// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "fileio/unique_fd.h"

namespace emoconv::fileio {

/// Why a new folder could not be made.
struct NewFolderFailure {
  enum class Kind {
    kNone,
    kNotEmpty,    ///< a folder that holds something is already there
    kNotAFolder,  ///< something other than a folder is there (a file, a symbolic link)
    kNotOwned,    ///< the folder there belongs to another user, in a sticky, world-writable
                  ///< folder (as `TrustedInFolder` tells)
    kBadName,     ///< a file's name is no single name: empty, ".", "..", or holding '/' or NUL
    kCreate,      ///< the folder could not be made or put in place
    kWrite,       ///< a file, or the folder, could not be written or stored
  };
  Kind kind = Kind::kNone;
  int number = 0;    ///< errno
  std::string path;  ///< the folder's path, or a file's path in it (kBadName, kWrite of a file)
};

/// A new folder of files that appears whole or not at all: the files are written into a hidden
/// folder beside it (".NAME.part-PID-N"), each synced, and the folder takes its name in one
/// renaming, once all of them are in. A failure, a full disk, a file size limit (`ulimit -f`:
/// SIGXFSZ is held while a file is written, so the write fails with EFBIG instead of ending the
/// process) or the end of the object without `Commit` removes the hidden folder; so does a
/// termination signal where the program asked for it (`CleanUpOnTerminationSignals`). Only
/// SIGKILL or a crash can leave the hidden folder, never a part under the final name.
class NewFolder {
 public:
  /// Whether the files and the folder reach the disk before `Commit` says the folder is there.
  /// A private working copy that the program drops when it ends has no need to outlast a crash:
  /// syncing each of many small files then costs a disk flush each, seconds for a pack of
  /// thousands. Unsynced, the folder still appears whole or not at all.
  enum class Sync { kToDisk, kNone };

  explicit NewFolder(Sync sync = Sync::kToDisk) : sync_(sync) {}
  NewFolder(const NewFolder&) = delete;
  NewFolder& operator=(const NewFolder&) = delete;
  /// Without `Commit`, removes the hidden folder and all written into it.
  ~NewFolder();

  /// Prepares the folder `path`. Nothing may be there but an empty folder, which the new one
  /// replaces, and that only where it may be trusted (`TrustedInFolder`).
  bool Begin(const std::string& path);

  /// Writes the file `name` (one name, the file system's bytes) holding `bytes`.
  bool Add(const std::string& name, std::string_view bytes);

  /// Puts the folder in place under its name, then syncs the folder that holds it (but for
  /// `Sync::kNone`).
  bool Commit();

  /// Why the last call failed.
  const NewFolderFailure& failure() const { return failure_; }

 private:
  bool LookAtTarget();
  bool Fail(NewFolderFailure::Kind kind, int number, const std::string& file = {});
  /// Syncs `fd` to the disk, where the folder is to be; false when that fails.
  bool Synced(int fd) const;
  void Discard();

  Sync sync_;
  std::string path_;  ///< as given, without trailing slashes
  UniqueFd parent_;   ///< the folder that holds the new one; O_PATH where it cannot be read
  bool parent_readable_ = false;
  std::string name_;             ///< the new folder's name in `parent_`
  std::string hidden_;           ///< the hidden folder's name in `parent_`, while it exists
  UniqueFd folder_;              ///< the hidden folder, open for reading
  bool signals_remove_ = false;  ///< named to the termination signals' handler
  NewFolderFailure failure_;
};

}  // namespace emoconv::fileio
