// SPDX-License-Identifier: MIT
#include "fileio/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fileio/file_attributes.h"
#include "fileio/in_place_copy.h"
#include "fileio/write_all.h"

namespace emoconv::fileio {

std::optional<FileIdentity> IdentityOf(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino, S_ISREG(info.st_mode)};
}

bool OutputFile::Open(const std::string& path, bool unnamed_temporary) {
  if (!FindWriteTarget(path, target_)) return Fail(FileError::Step::kCreate);
  switch (target_.kind) {
    case WriteTarget::Kind::kWriteThrough:
      way_ = Way::kThrough;
      through_fd_ = target_.through.get();
      empty_before_writing_ = target_.empty_before_writing;
      return true;
    case WriteTarget::Kind::kNewFile:
      // The bits the umask leaves, as for any new file.
      if (!temporary_.Create(target_.folder.get(), 0666, unnamed_temporary)) {
        return Fail(FileError::Step::kCreate);
      }
      way_ = Way::kReplace;
      return true;
    case WriteTarget::Kind::kRegularFile:
      break;
  }
  // As the shell's ">": only a file this process may write. (A process with the privilege to
  // override file modes may write any.)
  if (::faccessat(target_.folder.get(), target_.name.c_str(), W_OK, AT_EACCESS) != 0) {
    return Fail(FileError::Step::kCreate);
  }
  bool in_place = false;
  if (!PrepareReplacement(unnamed_temporary, in_place)) return Fail(FileError::Step::kCreate);
  if (in_place) {
    if (!OpenInPlace()) return Fail(FileError::Step::kCreate);
    // The bytes wait aside, so that the file changes only once all of them are there.
    if (!temporary_.CreateAside()) return FailAside(FileError::Step::kCreate);
  }
  way_ = in_place ? Way::kInPlace : Way::kReplace;
  return true;
}

bool OutputFile::PrepareReplacement(bool unnamed_temporary, bool& in_place) {
  // The file's access control list and extended attributes are read through the file itself.
  // One that this process may write but not read keeps them only when written in place.
  UniqueFd old_file(::openat(target_.folder.get(), target_.name.c_str(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!old_file.valid()) {
    in_place = errno == EACCES || errno == EPERM;
    return in_place;
  }
  struct stat& old = target_.info;
  if (::fstat(old_file.get(), &old) != 0) return false;
  if (!S_ISREG(old.st_mode)) {
    errno = EINVAL;  // replaced by something else meanwhile
    return false;
  }
  struct stat folder {};
  if (::fstat(target_.folder.get(), &folder) != 0) return false;
  const uid_t me = ::geteuid();
  // In a sticky folder, only the file's owner, the folder's owner or a privileged process may
  // rename over a file.
  if ((folder.st_mode & S_ISVTX) != 0 && old.st_uid != me && folder.st_uid != me && me != 0) {
    in_place = true;
    return true;
  }
  if (!temporary_.Create(target_.folder.get(), 0600, unnamed_temporary)) {
    in_place = errno == EACCES || errno == EPERM;  // the folder takes no new file
    return in_place;
  }
  struct stat made {};
  if (::fstat(temporary_.fd(), &made) != 0) return false;
  if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
      ::fchown(temporary_.fd(), old.st_uid, old.st_gid) != 0) {
    if (errno != EPERM) return false;
    // The new file could not be the old one's owner's: keep the old file, as ">" does.
    temporary_.Remove();
    in_place = true;
    return true;
  }
  switch (CopyAttributes(old_file.get(), temporary_.fd(), old.st_mode)) {
    case AttributesCopied::kAll:
      return true;
    case AttributesCopied::kNotAll:
      // The new file would give other access than the old one: keep the old file.
      temporary_.Remove();
      in_place = true;
      return true;
    case AttributesCopied::kFailed:
      return false;
  }
  return false;
}

bool OutputFile::OpenInPlace() {
  // Without blocking: something else put in the file's place meanwhile (a FIFO) is refused.
  in_place_.Reset(::openat(target_.folder.get(), target_.name.c_str(),
                           O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!in_place_.valid() || ::fstat(in_place_.get(), &target_.info) != 0) return false;
  if (!S_ISREG(target_.info.st_mode)) {
    errno = EINVAL;
    return false;
  }
  return true;
}

void OutputFile::OpenDescriptor(int fd) {
  way_ = Way::kThrough;
  through_fd_ = fd;
}

bool OutputFile::Write(std::string_view bytes) {
  if (way_ == Way::kThrough) {
    if (empty_before_writing_ && ::ftruncate(through_fd_, 0) != 0) {
      return Fail(FileError::Step::kWrite);
    }
    empty_before_writing_ = false;
    return WriteAll(through_fd_, bytes) || Fail(FileError::Step::kWrite);
  }
  if (!WriteAll(temporary_.fd(), bytes)) {
    return way_ == Way::kInPlace ? FailAside(FileError::Step::kWrite)
                                 : Fail(FileError::Step::kWrite);
  }
  written_ += static_cast<off_t>(bytes.size());
  return true;
}

bool OutputFile::Commit() {
  const Way way = way_;
  way_ = Way::kNone;
  switch (way) {
    case Way::kNone:
      return true;
    case Way::kThrough:
      if (empty_before_writing_ && ::ftruncate(through_fd_, 0) != 0) {
        return Fail(FileError::Step::kWrite);
      }
      return target_.through.Close() || Fail(FileError::Step::kWrite);
    case Way::kReplace:
      return CommitReplacement();
    case Way::kInPlace:
      return CommitInPlace();
  }
  return true;
}

bool OutputFile::CommitReplacement() {
  const int fd = temporary_.fd();
  if (::fsync(fd) != 0) return Fail(FileError::Step::kWrite);
  if (!temporary_.Name()) return Fail(FileError::Step::kCreate);
  if (!temporary_.Close()) return Fail(FileError::Step::kWrite);
  if (!temporary_.RenameTo(target_.name)) return Fail(FileError::Step::kCreate);
  return true;
}

bool OutputFile::CommitInPlace() {
  if (!CopyInPlace(temporary_.fd(), in_place_.get(), written_, lock_wait_, error_)) return false;
  if (!in_place_.Close()) return Fail(FileError::Step::kWrite);
  temporary_.Remove();
  return true;
}

std::optional<FileIdentity> OutputFile::WrittenThrough() const {
  if (way_ != Way::kThrough) return std::nullopt;
  return IdentityOf(through_fd_);
}

bool OutputFile::Fail(FileError::Step step) {
  error_ = FileError{};
  error_.step = step;
  error_.number = errno;
  return false;
}

bool OutputFile::FailAside(FileError::Step step) {
  Fail(step);
  error_.aside_folder = AsideFolder();
  return false;
}

}  // namespace emoconv::fileio
