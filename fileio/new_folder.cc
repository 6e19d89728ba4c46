// SPDX-License-Identifier: MIT
#include "fileio/new_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "fileio/list_folder.h"
#include "fileio/signal_cleanup.h"
#include "fileio/write_all.h"
#include "fileio/write_target.h"

namespace emoconv::fileio {
namespace {

using Kind = NewFolderFailure::Kind;

constexpr int kAttempts = 100;

// The bytes of the new name that the hidden one shows: enough to tell whose it is, short
// enough for any file system and for the signal handler's copy.
constexpr std::size_t kShownNameBytes = 40;

}  // namespace

NewFolder::~NewFolder() { Discard(); }

bool NewFolder::Begin(const std::string& path) {
  Discard();
  failure_ = NewFolderFailure{};
  path_ = path;
  while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
  std::string parent;
  SplitPath(path_, parent, name_);
  if (!IsEntryName(name_)) return Fail(Kind::kCreate, EINVAL);
  // Read access is for syncing the folder after the renaming; without it the folder is still
  // written into.
  parent_.Reset(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  parent_readable_ = parent_.valid();
  if (!parent_.valid() && errno == EACCES) {
    parent_.Reset(::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  if (!parent_.valid()) return Fail(Kind::kCreate, errno);
  if (!LookAtTarget()) return false;

  // Made and named for removal with no signal in between.
  const SignalsHeld held;
  for (int attempt = 0;; ++attempt) {
    hidden_ = "." + name_.substr(0, kShownNameBytes) + ".part-" + std::to_string(::getpid()) + "-" +
              std::to_string(attempt);
    if (::mkdirat(parent_.get(), hidden_.c_str(), 0777) == 0) break;
    const int error = errno;
    if (error != EEXIST || attempt + 1 == kAttempts) {
      hidden_.clear();
      return Fail(Kind::kCreate, error);
    }
  }
  folder_.Reset(
      ::openat(parent_.get(), hidden_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder_.valid()) {
    const int error = errno;
    ::unlinkat(parent_.get(), hidden_.c_str(), AT_REMOVEDIR);
    hidden_.clear();
    return Fail(Kind::kCreate, error);
  }
  signals_remove_ = RemoveFolderOnTerminationSignals(parent_.get(), hidden_, folder_.get());
  return true;
}

bool NewFolder::LookAtTarget() {
  struct stat there {};
  if (::fstatat(parent_.get(), name_.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT || Fail(Kind::kCreate, errno);
  }
  if (!S_ISDIR(there.st_mode)) return Fail(Kind::kNotAFolder, EEXIST);
  struct stat parent {};
  if (::fstat(parent_.get(), &parent) != 0) return Fail(Kind::kCreate, errno);
  // A folder planted in /tmp by someone else is not the one the user meant.
  if (!TrustedInFolder(there, parent)) return Fail(Kind::kNotOwned, EACCES);
  // One that cannot be listed is left to the renaming, which replaces only an empty folder.
  const UniqueFd existing(
      ::openat(parent_.get(), name_.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!existing.valid()) return true;
  const std::optional<std::vector<std::string>> names = FolderNames(existing.get());
  if (names && !names->empty()) return Fail(Kind::kNotEmpty, ENOTEMPTY);
  return true;
}

bool NewFolder::Add(const std::string& name, std::string_view bytes) {
  if (failure_.kind != Kind::kNone) return false;  // the first failure stays the one told
  if (!folder_.valid()) return Fail(Kind::kCreate, EBADF);
  if (!IsEntryName(name)) return Fail(Kind::kBadName, EINVAL, name);
  const FileSizeSignalHeld file_size_held;
  UniqueFd file(::openat(folder_.get(), name.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!file.valid() || !WriteAll(file.get(), bytes) || !Synced(file.get()) || !file.Close()) {
    return Fail(Kind::kWrite, errno, name);
  }
  return true;
}

bool NewFolder::Commit() {
  if (failure_.kind != Kind::kNone) return false;
  if (!folder_.valid()) return Fail(Kind::kCreate, EBADF);
  if (!Synced(folder_.get())) return Fail(Kind::kWrite, errno);
  if (!LookAtTarget()) return false;  // again: it may have changed while the files were written
  {
    // Renamed and forgotten by the handler together: once renamed, the folder is the finished
    // one, which no signal may remove.
    const SignalsHeld held;
    // An empty folder of that name is replaced in one step; anything else makes this fail.
    if (::renameat(parent_.get(), hidden_.c_str(), parent_.get(), name_.c_str()) != 0) {
      const int error = errno;
      return Fail(error == ENOTEMPTY || error == EEXIST ? Kind::kNotEmpty
                  : error == ENOTDIR                    ? Kind::kNotAFolder
                                                        : Kind::kCreate,
                  error);
    }
    if (signals_remove_) ForgetFolderOnTerminationSignals();
    signals_remove_ = false;
    hidden_.clear();
  }
  folder_.Reset();
  // So that the new name outlasts a crash. The folder is in place whatever this says, so a
  // failure here is not one of the writing.
  if (parent_readable_) Synced(parent_.get());
  return true;
}

bool NewFolder::Synced(int fd) const { return sync_ == Sync::kNone || ::fsync(fd) == 0; }

bool NewFolder::Fail(Kind kind, int number, const std::string& file) {
  failure_.kind = kind;
  failure_.number = number;
  failure_.path = file.empty() ? path_ : path_ + "/" + file;
  Discard();
  return false;
}

void NewFolder::Discard() {
  if (folder_.valid() && !hidden_.empty()) {
    RemoveFolderOfFiles(parent_.get(), hidden_.c_str(), folder_.get());
  }
  if (signals_remove_) ForgetFolderOnTerminationSignals();
  signals_remove_ = false;
  hidden_.clear();
  folder_.Reset();
}

}  // namespace emoconv::fileio
