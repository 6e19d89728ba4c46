// SPDX-License-Identifier: MIT
#include "imaging/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "conversion/cp1250.h"
#include "imaging/picture_bytes.h"
#include "imaging/picture_format.h"
#include "imaging/picture_limits.h"

namespace emoconv::imaging {
namespace {

ImageFile Unreadable(std::string reason) {
  return {ImageFile::State::kUnreadable, {}, std::move(reason)};
}

/// The system's reason for `error` as 8-bit text like the lists (the C library speaks the
/// locale's language, in UTF-8); a character the code page lacks as "?".
std::string SystemReason(int error) {
  const std::string text = std::strerror(error);
  if (std::optional<std::string> bytes = Utf8ToCp1250(text)) return *bytes;
  std::string ascii = text;
  for (char& c : ascii) {
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  }
  return ascii;
}

/// Up to `limit` bytes of the open file, or nothing with `errno` set. `expected` is the size
/// the file had when it was looked at; it may have changed since.
std::optional<std::string> ReadAtMost(int fd, std::size_t limit, std::size_t expected) {
  std::string bytes(std::min(limit, std::max<std::size_t>(expected + 1, 4096)), '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() == limit) break;
      bytes.resize(std::min(limit, 2 * bytes.size()));
    }
    const ssize_t count = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    if (count == 0) break;
    got += static_cast<std::size_t>(count);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace

ImageFile InspectPictureFile(int folder, const std::string& name) {
  // Without O_NONBLOCK a FIFO put in the picture's place would wait for a writer here.
  const fileio::UniqueFd file(
      ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) return Unreadable(SystemReason(errno));
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return Unreadable(SystemReason(errno));
  if (S_ISDIR(status.st_mode)) return Unreadable("it is a folder");
  if (!S_ISREG(status.st_mode)) return Unreadable("it is not a regular file");
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (size > kLargestPictureFile) {
    const std::optional<std::string> head = ReadAtMost(file.get(), kFormatHeadSize, size);
    if (!head) return Unreadable(SystemReason(errno));
    return InspectTooLargeFile(*head);
  }
  // One byte more than a picture may have tells a file that has grown too large since.
  const std::optional<std::string> bytes =
      ReadAtMost(file.get(), kLargestPictureFile + 1, static_cast<std::size_t>(size));
  if (!bytes) return Unreadable(SystemReason(errno));
  return InspectPictureBytes(*bytes);
}

ImageFile InspectPictureFile(const std::string& path) { return InspectPictureFile(AT_FDCWD, path); }

PictureFolderInspector::PictureFolderInspector(const std::string& path)
    : folder_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
  if (!folder_.valid()) open_error_ = errno;
}

PictureFolderInspector::PictureFolderInspector(fileio::UniqueFd folder)
    : folder_(std::move(folder)) {
  if (!folder_.valid()) open_error_ = EBADF;
}

ImageFile PictureFolderInspector::Inspect(std::string_view name) {
  if (!folder_.valid()) return Unreadable(SystemReason(open_error_));
  // A name is one entry of the folder: no path through other folders.
  if (name.empty() || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return Unreadable(SystemReason(ENOENT));
  }
  return InspectPictureFile(folder_.get(), Cp1250ToUtf8(name));
}

}  // namespace emoconv::imaging
