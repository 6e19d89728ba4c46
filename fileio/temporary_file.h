// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "fileio/unique_fd.h"

namespace emoconv::fileio {

/// The folder where bytes are kept aside: $TMPDIR, or /tmp.
std::string AsideFolder();

/// A file written before it takes its place in a folder. Where the file system allows it, the
/// file has no name until `Name` (O_TMPFILE), so that nothing is left behind even when the
/// process is killed; elsewhere it has a short hidden name, removed when the file goes or,
/// where the program asked for it (`CleanUpOnTerminationSignals`), when a termination signal
/// ends the process. Functions that fail leave the reason in errno.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  /// Removes the file unless it took its place.
  ~TemporaryFile() { Remove(); }

  /// Creates the file for writing in the folder open as `folder_fd`, which must stay open as
  /// long as this file. `mode` is the permission bits before the umask; `unnamed` false asks
  /// for a named file at once.
  bool Create(int folder_fd, int mode, bool unnamed);

  /// Creates a file that never gets a name, for bytes kept aside: in $TMPDIR, or /tmp.
  bool CreateAside();

  /// Gives an unnamed file its hidden name; nothing for a file that has one.
  bool Name();

  /// Closes the file after writing.
  bool Close();

  /// Renames the closed file to `name` in its folder, replacing what was there.
  bool RenameTo(const std::string& name);

  /// Closes and removes the file; it can be created again.
  void Remove();

  int fd() const { return fd_.get(); }

 private:
  bool CreateNamed(int mode);

  UniqueFd fd_;
  int folder_fd_ = -1;
  std::string name_;  ///< empty while the file has no name
};

}  // namespace emoconv::fileio
