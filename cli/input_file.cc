// SPDX-License-Identifier: MIT
#include "cli/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/messages.h"
#include "conversion/failure_message.h"
#include "conversion/text_lines.h"

namespace emoconv::cli {
namespace {

// Large enough that a read costs little beside the bytes it copies; small enough to stay in
// the cache while it is converted, and to touch few new pages (a page's first touch costs a
// page fault, dearer than a read).
constexpr std::size_t kBlockSize = std::size_t{128} * 1024;

std::string FullPath(const std::string& path) {
  std::error_code ignored;
  const std::filesystem::path full = std::filesystem::absolute(path, ignored);
  return full.empty() ? path : full.string();
}

}  // namespace

InputFile::InputFile(InputFile&& other) noexcept
    : fd_(other.fd_),
      owns_fd_(other.owns_fd_),
      shown_path_(std::move(other.shown_path_)),
      failure_(std::move(other.failure_)),
      identity_(other.identity_),
      buffer_(std::move(other.buffer_)) {
  other.fd_ = -1;
  other.owns_fd_ = false;
}

InputFile::~InputFile() {
  if (owns_fd_) ::close(fd_);
}

bool InputFile::Open(const std::string& path) {
  if (path == "-") {
    shown_path_ = kStandardInputName;
    fd_ = STDIN_FILENO;
    identity_ = fileio::IdentityOf(fd_);
    return true;
  }
  shown_path_ = FullPath(path);
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return Fail(std::strerror(errno));
  owns_fd_ = true;
  // A folder opens like a file here; say so now rather than at the first read.
  struct stat info {};
  if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) return Fail(std::strerror(EISDIR));
  identity_ = fileio::IdentityOf(fd_);
  return true;
}

InputFile::ReadResult InputFile::Read(std::string_view& block) {
  if (!buffer_) buffer_.reset(new char[kBlockSize]);
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.get(), kBlockSize);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    Fail(std::strerror(errno));
    return ReadResult::kFailed;
  }
  block = std::string_view(buffer_.get(), static_cast<std::size_t>(got));
  if (got == 0) return ReadResult::kEnd;
  if (HoldsNulByte(block)) {
    Fail(std::string(kNotATextFile));
    return ReadResult::kFailed;
  }
  return ReadResult::kData;
}

bool InputFile::Fail(const std::string& reason) {
  failure_ = WithFullStop(OpenFailureMessage(shown_path_, reason));
  return false;
}

}  // namespace emoconv::cli
