// SPDX-License-Identifier: MIT
#include "fileio/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>

#include "fileio/unique_fd.h"

namespace emoconv::fileio {
namespace {

using Result = RegularFileRead::Result;

// The buffer a file that claims no size starts with (those of /proc, say).
constexpr std::size_t kFirstBlock = 4096;

void Failed(RegularFileRead& read, int error) {
  read.result = error == ENOENT || error == ENOTDIR ? Result::kMissing : Result::kFailed;
  read.error = error;
  read.bytes.clear();
}

void NotRegular(RegularFileRead& read, mode_t mode) {
  read.result = Result::kNotRegular;
  read.type = mode & S_IFMT;
  read.error = S_ISLNK(mode) ? ELOOP : 0;
}

/// Opens `name` for reading when it is a regular file, its status in `info`; otherwise gives no
/// descriptor and says why in `read`.
UniqueFd OpenRegular(int folder_fd, const std::string& name, LastLink last_link,
                     RegularFileRead& read, struct stat& info) {
  const bool refuse_link = last_link == LastLink::kRefuse;
  // Looked at first, so that a device is not even opened (opening one may act on it); the
  // descriptor's own status decides, should the name change in between.
  if (::fstatat(folder_fd, name.c_str(), &info, refuse_link ? AT_SYMLINK_NOFOLLOW : 0) != 0) {
    Failed(read, errno);
    return UniqueFd();
  }
  if (!S_ISREG(info.st_mode)) {
    NotRegular(read, info.st_mode);
    return UniqueFd();
  }
  // O_NONBLOCK: a FIFO put in the file's place meanwhile opens at once and is refused below.
  UniqueFd file(
      ::openat(folder_fd, name.c_str(),
               O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (refuse_link ? O_NOFOLLOW : 0)));
  if (!file.valid()) {
    if (errno == ELOOP && refuse_link) {
      NotRegular(read, S_IFLNK);
    } else {
      Failed(read, errno);
    }
    return UniqueFd();
  }
  if (::fstat(file.get(), &info) != 0) {
    Failed(read, errno);
    return UniqueFd();
  }
  if (!S_ISREG(info.st_mode)) {
    NotRegular(read, info.st_mode);
    return UniqueFd();
  }
  return file;
}

/// Reads `fd` to its end or until `most` bytes are in, starting with room for `expected`;
/// false with errno set when a read fails.
bool ReadUpTo(int fd, std::size_t most, std::size_t expected, std::string& bytes) {
  bytes.resize(std::min(most, std::max(expected, kFirstBlock)));
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got == most) break;
      bytes.resize(got <= most / 2 ? 2 * got : most);
    }
    const ssize_t count = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      bytes.clear();
      return false;
    }
    if (count == 0) break;
    got += static_cast<std::size_t>(count);
  }
  bytes.resize(got);
  return true;
}

/// The size a regular file claims, as a size in memory (the largest one for a larger file).
std::size_t ClaimedSize(const struct stat& info) {
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  return static_cast<std::size_t>(
      std::min<std::uintmax_t>(size, std::numeric_limits<std::size_t>::max()));
}

}  // namespace

RegularFileRead ReadRegularFile(int folder_fd, const std::string& name, std::size_t limit,
                                LastLink last_link, std::size_t head_of_larger) {
  RegularFileRead read;
  struct stat info {};
  const UniqueFd file = OpenRegular(folder_fd, name, last_link, read, info);
  if (!file.valid()) return read;
  const std::size_t size = ClaimedSize(info);
  if (size > limit) {
    // Never read whole: a sparse file may claim any size.
    if (head_of_larger > 0 && !ReadUpTo(file.get(), head_of_larger, head_of_larger, read.bytes)) {
      Failed(read, errno);
      return read;
    }
    read.result = Result::kTooLarge;
    return read;
  }
  // One byte more than the limit tells a file that has grown past it since it was looked at.
  const std::size_t most = limit == std::numeric_limits<std::size_t>::max() ? limit : limit + 1;
  if (!ReadUpTo(file.get(), most, size + 1, read.bytes)) {
    Failed(read, errno);
    return read;
  }
  if (read.bytes.size() > limit) {
    read.bytes.resize(std::min(head_of_larger, limit));
    read.bytes.shrink_to_fit();
    read.result = Result::kTooLarge;
    return read;
  }
  read.result = Result::kRead;
  return read;
}

RegularFileRead ReadRegularFileHead(int folder_fd, const std::string& name, std::size_t size,
                                    LastLink last_link) {
  RegularFileRead read;
  struct stat info {};
  const UniqueFd file = OpenRegular(folder_fd, name, last_link, read, info);
  if (!file.valid()) return read;
  if (!ReadUpTo(file.get(), size, std::min(size, ClaimedSize(info)), read.bytes)) {
    Failed(read, errno);
    return read;
  }
  read.result = Result::kRead;
  return read;
}

}  // namespace emoconv::fileio
