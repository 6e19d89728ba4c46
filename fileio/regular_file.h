// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace emoconv::fileio {

/// What reading a regular file found.
struct RegularFileRead {
  enum class Result {
    kRead,        ///< `bytes` holds the whole file (or its head, for `ReadRegularFileHead`)
    kMissing,     ///< nothing of that name, or a part of its path is no folder; `error` says
    kNotRegular,  ///< a folder, FIFO, device, socket, or a refused symbolic link; see `type`
    kTooLarge,    ///< over the limit when looked at or while read; `bytes`: its head, if asked
    kFailed,      ///< it could not be opened or read; `error` says why
  };
  Result result = Result::kFailed;
  std::string bytes;
  int error = 0;    ///< kMissing, kFailed: errno; kNotRegular of a refused link: ELOOP
  mode_t type = 0;  ///< kNotRegular: the file's type bits (S_IFDIR, S_IFIFO, S_IFLNK, ...)
};

/// What is done with a symbolic link as the last name of the path.
enum class LastLink {
  kRefuse,  ///< names that come from strangers (a pack, an export): a link is kNotRegular
  kFollow,  ///< a path the user gave, or a folder of the user's own
};

/// Reads the file `name` in the folder open as `folder_fd` (or, for AT_FDCWD, the working
/// folder; `name` may be a path, and `last_link` is about its last name only) whole, when it is
/// a regular file of at most `limit` bytes. It is opened once, without waiting, so that a FIFO
/// or a device put in its place is refused and never blocks; a file larger than `limit`, or one
/// that grows past it while read, is refused, never cut short. `head_of_larger` asks for that
/// many first bytes of a file refused as too large.
RegularFileRead ReadRegularFile(int folder_fd, const std::string& name, std::size_t limit,
                                LastLink last_link = LastLink::kRefuse,
                                std::size_t head_of_larger = 0);

/// Reads the first `size` bytes of the regular file `name` (all of a shorter one), whatever its
/// size, as `ReadRegularFile` opens it: for telling a format by its first bytes.
RegularFileRead ReadRegularFileHead(int folder_fd, const std::string& name, std::size_t size,
                                    LastLink last_link = LastLink::kRefuse);

}  // namespace emoconv::fileio
