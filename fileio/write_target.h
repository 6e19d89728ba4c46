// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>

#include <string>

#include "fileio/unique_fd.h"

namespace emoconv::fileio {

/// Where a file name given for writing leads, symbolic links followed.
struct WriteTarget {
  enum class Kind {
    kNewFile,      ///< nothing there yet (a dangling link leads here too)
    kRegularFile,  ///< an existing regular file, to be replaced
    kWriteThrough  ///< anything else that takes bytes: a device, a pipe, an open descriptor
  };
  Kind kind = Kind::kNewFile;
  UniqueFd folder;      ///< kNewFile, kRegularFile: the folder that holds `name` (O_PATH)
  std::string name;     ///< kNewFile, kRegularFile: the file's name in `folder`
  struct stat info {};  ///< kRegularFile: the file as it is
  UniqueFd through;     ///< kWriteThrough: open for writing
  /// kWriteThrough: a regular file reached through a process's descriptor link, which writing
  /// empties first, as the shell's ">" does.
  bool empty_before_writing = false;
};

/// Whether the entry `entry` of the folder `folder` may be trusted as this process's own: in a
/// sticky, world-writable folder (/tmp), only an entry of this process's user or of the folder's
/// owner is, whoever runs (root too); elsewhere every one is. The kernel's rule for following
/// links there (protected_symlinks), here also the rule for writing into a folder there.
bool TrustedInFolder(const struct stat& entry, const struct stat& folder);

/// Follows `path` for writing, one name at a time, every folder opened without following a
/// link. A symbolic link, wherever it is on the path, is followed only where the kernel's
/// protected-symlinks rule would follow it: not a link in a sticky, world-writable folder that
/// belongs to neither the folder's owner nor this process. A link of /proc to a descriptor of
/// this process writes to that descriptor, at its own offset and with its own flags. False on
/// failure, the reason in errno.
bool FindWriteTarget(const std::string& path, WriteTarget& target);

}  // namespace emoconv::fileio
