// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "fileio/file_error.h"
#include "fileio/temporary_file.h"
#include "fileio/unique_fd.h"
#include "fileio/write_target.h"

namespace emoconv::fileio {

/// Which file an open descriptor writes to.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool regular = false;
};

/// The identity of the file open as `fd`, or nothing when it cannot be told.
std::optional<FileIdentity> IdentityOf(int fd);

/// A file written with the care of the shell's ">" and of an editor's save together:
///  - a regular file is replaced only once all its bytes are written, by a file of the same
///    owner, group, permission bits, access control list and extended attributes (set-user-id,
///    set-group-id and file capabilities are never carried over), and only when this process
///    may write the file itself;
///  - where a new file cannot be made beside it, or could not keep the owner or the rest, the
///    file is written in place instead, once all its bytes are ready: under its lock, and whole
///    or not at all unless the copy itself fails, which `error` then describes;
///  - anything else that takes bytes (a device, a pipe, a terminal, a process's descriptor)
///    is written straight through, never replaced;
///  - symbolic links are followed as `FindWriteTarget` tells.
/// The bytes wait in an unnamed file until `Commit`, so that nothing is left behind when the
/// process ends before it, even when killed.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  /// Without `Commit`, leaves the target as it was (but what went straight through).
  ~OutputFile() = default;

  /// Prepares to write `path`. `unnamed_temporary` false makes the file being written have a
  /// hidden name beside the target at once, as where the file system lacks unnamed files.
  bool Open(const std::string& path, bool unnamed_temporary = true);

  /// Writes straight to the descriptor `fd`, which stays open (standard output, say).
  void OpenDescriptor(int fd);

  /// Writes all of `bytes`.
  bool Write(std::string_view bytes);

  /// Puts what was written in place of the target.
  bool Commit();

  /// The file that `Write` reaches at once, when bytes go straight through.
  std::optional<FileIdentity> WrittenThrough() const;

  /// How long a write in place waits for another program's lock on the file (10 s unless told).
  void set_lock_wait(std::chrono::milliseconds wait) { lock_wait_ = wait; }

  /// Why the last call failed.
  const FileError& error() const { return error_; }

 private:
  enum class Way { kNone, kThrough, kReplace, kInPlace };

  bool PrepareReplacement(bool unnamed_temporary, bool& in_place);
  bool OpenInPlace();
  bool CommitReplacement();
  bool CommitInPlace();
  bool Fail(FileError::Step step);
  /// A failure in the folder where the bytes of a write in place wait.
  bool FailAside(FileError::Step step);

  Way way_ = Way::kNone;
  WriteTarget target_;
  int through_fd_ = -1;
  bool empty_before_writing_ = false;
  TemporaryFile temporary_;  ///< after target_: it goes before the folder is closed
  UniqueFd in_place_;        ///< kInPlace: the target, open for writing
  off_t written_ = 0;
  std::chrono::milliseconds lock_wait_{10000};
  FileError error_;
};

}  // namespace emoconv::fileio
