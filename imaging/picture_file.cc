// SPDX-License-Identifier: MIT
#include "imaging/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "conversion/cp1250.h"
#include "fileio/list_folder.h"
#include "fileio/regular_file.h"
#include "imaging/picture_bytes.h"
#include "imaging/picture_format.h"
#include "imaging/picture_limits.h"

namespace emoconv::imaging {
namespace {

ImageFile Unreadable(std::string reason, int error = 0) {
  ImageFile file{ImageFile::State::kUnreadable, {}, std::move(reason)};
  file.error = error;
  return file;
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

}  // namespace

ImageFile InspectPictureFile(int folder, const std::string& name) {
  // A link is followed: the folder is the user's own, and what it leads to is only looked at.
  const fileio::RegularFileRead read = fileio::ReadRegularFile(
      folder, name, kLargestPictureFile, fileio::LastLink::kFollow, kFormatHeadSize);
  switch (read.result) {
    case fileio::RegularFileRead::Result::kRead:
      return InspectPictureBytes(read.bytes);
    case fileio::RegularFileRead::Result::kTooLarge:
      return InspectTooLargeFile(read.bytes);
    case fileio::RegularFileRead::Result::kNotRegular:
      return Unreadable(std::string(S_ISDIR(read.type) ? kImageIsAFolder : kImageNotARegularFile));
    case fileio::RegularFileRead::Result::kMissing:
    case fileio::RegularFileRead::Result::kFailed:
      break;
  }
  return Unreadable(SystemReason(read.error), read.error);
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
  if (!folder_.valid()) return Unreadable(SystemReason(open_error_), open_error_);
  // A name is one entry of the folder: no path through other folders.
  if (!fileio::IsEntryName(name)) return Unreadable(SystemReason(ENOENT), ENOENT);
  return InspectPictureFile(folder_.get(), Cp1250ToUtf8(name));
}

}  // namespace emoconv::imaging
