// SPDX-License-Identifier: MIT
#include "fileio/in_place_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "fileio/file_lock.h"
#include "fileio/signal_cleanup.h"

namespace emoconv::fileio {
namespace {

constexpr std::size_t kCopyBlock = std::size_t{256} * 1024;

/// Copies the first `size` bytes of `from` over the start of `to`; `copied` tells how many
/// reached `to`, also on failure.
bool CopyBytes(int from, int to, off_t size, off_t& copied) {
  std::vector<char> block(kCopyBlock);
  for (copied = 0; copied < size;) {
    const ssize_t got = ::pread(from, block.data(), block.size(), copied);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) {
      errno = EIO;  // the bytes kept aside are shorter than written: never leave them out
      return false;
    }
    for (ssize_t put = 0; put < got;) {
      const ssize_t written =
          ::pwrite(to, block.data() + put, static_cast<std::size_t>(got - put), copied);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        if (written == 0) errno = EIO;
        return false;
      }
      put += written;
      copied += written;
    }
  }
  return true;
}

bool Fail(FileError& error, FileError::Step step, FileError::Left left, off_t new_bytes_in,
          off_t size) {
  error.step = step;
  error.number = errno;
  error.left = left;
  error.new_bytes_in = static_cast<std::uint64_t>(new_bytes_in);
  error.new_size = left == FileError::Left::kUnchanged ? 0 : static_cast<std::uint64_t>(size);
  return false;
}

/// What `to` holds after the copy failed with `copied` bytes in: as little of a mixture as
/// can be, told truly.
FileError::Left AfterFailedCopy(int to, off_t copied, off_t old_size) {
  if (copied == 0) return FileError::Left::kUnchanged;
  const int copy_error = errno;
  const bool cut = ::ftruncate(to, copied) == 0;
  errno = copy_error;
  if (cut || old_size <= copied) return FileError::Left::kNewStart;
  return FileError::Left::kNewStartThenOld;
}

}  // namespace

bool CopyInPlace(int from, int to, off_t size, std::chrono::milliseconds lock_wait,
                 FileError& error) {
  using Left = FileError::Left;
  using Step = FileError::Step;
  // The wait for the lock can be interrupted: the file has not changed yet.
  if (!LockExclusive(to, lock_wait)) {
    return Fail(error, errno == EWOULDBLOCK ? Step::kLocked : Step::kWrite, Left::kUnchanged, 0,
                size);
  }
  struct stat old {};
  if (::fstat(to, &old) != 0) return Fail(error, Step::kWrite, Left::kUnchanged, 0, size);
  if (size > 0 && ::fallocate(to, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS) {
    return Fail(error, Step::kWrite, Left::kUnchanged, 0, size);
  }
  {
    const SignalsHeld held;
    off_t copied = 0;
    if (!CopyBytes(from, to, size, copied)) {
      const Left left = AfterFailedCopy(to, copied, old.st_size);
      return Fail(error, Step::kWrite, left, copied, size);
    }
    if (::ftruncate(to, size) != 0) {
      return Fail(error, Step::kWrite,
                  size < old.st_size ? Left::kNewStartThenOld : Left::kNewStart, size, size);
    }
    // A privileged writer keeps the set-id bits that anyone else's write clears: clear them.
    if ((old.st_mode & (S_ISUID | S_ISGID)) != 0) ::fchmod(to, old.st_mode & 0777);
  }
  // Whole now; a signal may end the process while the bytes go to the disk.
  if (::fsync(to) != 0) return Fail(error, Step::kWrite, Left::kNewUnconfirmed, size, size);
  ::flock(to, LOCK_UN);
  return true;
}

}  // namespace emoconv::fileio
