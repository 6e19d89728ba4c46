// SPDX-License-Identifier: MIT
#include "fileio/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "fileio/signal_cleanup.h"

namespace emoconv::fileio {
namespace {

// Each attempt draws a new random name and only a clash (EEXIST) is retried, so a folder where
// every name clashes fails after 100 attempts with errno still EEXIST.
constexpr int kAttempts = 100;

/// A hidden name of fixed length, whatever the length of the target's name.
std::string RandomName() {
  // Seeded once from the device's randomness; being static, later calls go on along the same
  // sequence instead of reseeding.
  static std::mt19937_64 engine{std::random_device{}()};
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = ".emoconv-";
  // Ten characters out of the 62 letters and digits; sizeof counts the closing NUL too, hence the
  // minus one.
  for (int i = 0; i < 10; ++i) name += kLetters[engine() % (sizeof kLetters - 1)];
  return name;
}

/// Whether a failed O_TMPFILE open means that the kernel or the file system lacks it.
bool UnnamedUnsupported(int error) {
  // Only these errors lead to the named fallback; any other failed O_TMPFILE open is a real
  // failure and is reported as such.
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

}  // namespace

// Closing comes first; only a named file needs unlinking, since an unnamed one vanishes with its
// last descriptor. Clearing `name_` makes a later call, such as the destructor's, do nothing more.
void TemporaryFile::Remove() {
  fd_.Reset();
  if (!name_.empty()) {
    ::unlinkat(folder_fd_, name_.c_str(), 0);
    name_.clear();
    ForgetOnTerminationSignals();
  }
}

bool TemporaryFile::Create(int folder_fd, int mode, bool unnamed) {
  folder_fd_ = folder_fd;
  if (unnamed) {
    fd_.Reset(::openat(folder_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (fd_.valid()) return true;
    if (!UnnamedUnsupported(errno)) return false;
  }
  return CreateNamed(mode);
}

bool TemporaryFile::CreateNamed(int mode) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string name = RandomName();
    // Signals stay blocked from the open until the name is registered, so no termination signal
    // can fall between and leave the file behind.
    SignalsHeld held;
    fd_.Reset(::openat(folder_fd_, name.c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (fd_.valid()) {
      name_ = name;
      RemoveOnTerminationSignals(folder_fd_, name_);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

std::string AsideFolder() {
  const char* folder = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return folder == nullptr || *folder == '\0' ? "/tmp" : folder;
}

bool TemporaryFile::CreateAside() {
  // This descriptor closes on return, which is why `folder_fd_` is set back to -1 below instead of
  // being left naming a closed descriptor.
  UniqueFd folder_fd(::open(AsideFolder().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder_fd.valid()) return false;
  folder_fd_ = folder_fd.get();
  fd_.Reset(::openat(folder_fd_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (!fd_.valid()) {
    if (!UnnamedUnsupported(errno)) return false;
    for (int attempt = 0; attempt < kAttempts && !fd_.valid(); ++attempt) {
      const std::string name = RandomName();
      SignalsHeld held;
      fd_.Reset(::openat(folder_fd_, name.c_str(),
                         O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
      if (fd_.valid()) {
        ::unlinkat(folder_fd_, name.c_str(), 0);
      } else if (errno != EEXIST) {
        return false;
      }
    }
  }
  folder_fd_ = -1;
  return fd_.valid();
}

bool TemporaryFile::Name() {
  if (!name_.empty()) return true;
  char own_path[64];
  // Linking this /proc path with AT_SYMLINK_FOLLOW gives the open, still unnamed file a name in
  // `folder_fd_`.
  std::snprintf(own_path, sizeof own_path, "/proc/self/fd/%d", fd_.get());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string name = RandomName();
    SignalsHeld held;
    int linked = ::linkat(AT_FDCWD, own_path, folder_fd_, name.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno == ENOENT) {
      // No /proc: naming the descriptor itself needs a privilege, but try.
      linked = ::linkat(fd_.get(), "", folder_fd_, name.c_str(), AT_EMPTY_PATH);
    }
    if (linked == 0) {
      name_ = name;
      RemoveOnTerminationSignals(folder_fd_, name_);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool TemporaryFile::Close() { return fd_.Close(); }

bool TemporaryFile::RenameTo(const std::string& name) {
  if (::renameat(folder_fd_, name_.c_str(), folder_fd_, name.c_str()) != 0) return false;
  // The hidden name is gone after the rename, so the destructor's `Remove` and the signal handler
  // must leave the renamed file alone.
  name_.clear();
  ForgetOnTerminationSignals();
  return true;
}

}  // namespace emoconv::fileio
