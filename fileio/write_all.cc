// SPDX-License-Identifier: MIT
#include "fileio/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace emoconv::fileio {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    // A write that takes nothing without an error would loop forever; EIO gives the caller a
    // reason to report.
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace emoconv::fileio
