// SPDX-License-Identifier: MIT
#include "fileio/write_target.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

namespace emoconv::fileio {
namespace {

constexpr int kMostLinks = 40;  // as the kernel allows in one path

bool Fail(int error) {
  errno = error;
  return false;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/// The descriptor of this process that a link of /proc named `name` stands for, or -1.
int OwnDescriptor(const std::string& name, const struct stat& behind) {
  if (name.empty() || name.size() > 9 ||
      name.find_first_not_of("0123456789") != std::string::npos) {
    return -1;
  }
  const int fd = std::stoi(name);
  struct stat own {};
  if (::fstat(fd, &own) != 0 || !SameFile(own, behind)) return -1;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return -1;
  return fd;
}

/// Opens a link of /proc (a process's descriptor, say): bytes go to what it stands for.
bool OpenProcessLink(WriteTarget& target) {
  struct stat behind {};
  if (::fstatat(target.folder.get(), target.name.c_str(), &behind, 0) != 0) return false;
  if (S_ISDIR(behind.st_mode)) return Fail(EISDIR);
  target.kind = WriteTarget::Kind::kWriteThrough;
  if (const int own = OwnDescriptor(target.name, behind); own >= 0) {
    target.through.Reset(::fcntl(own, F_DUPFD_CLOEXEC, 0));
    return target.through.valid();
  }
  target.through.Reset(
      ::openat(target.folder.get(), target.name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  target.empty_before_writing = S_ISREG(behind.st_mode);
  return target.through.valid();
}

/// Reads the link `name` in `folder` after checking that it may be followed: the link is
/// opened itself, so that the check and the read see the same link.
bool ReadLink(int folder, const std::string& name, std::string& text) {
  UniqueFd link(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat link_info {};
  struct stat folder_info {};
  if (!link.valid() || ::fstat(link.get(), &link_info) != 0 || ::fstat(folder, &folder_info) != 0) {
    return false;
  }
  if (!S_ISLNK(link_info.st_mode)) return Fail(EAGAIN);  // changed meanwhile; look again
  if (!TrustedInFolder(link_info, folder_info)) return Fail(EACCES);
  text.resize(static_cast<std::size_t>(link_info.st_size) + 1);
  for (;;) {
    const ssize_t length = ::readlinkat(link.get(), "", text.data(), text.size());
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) < text.size()) {
      text.resize(static_cast<std::size_t>(length));
      return true;
    }
    text.resize(text.size() * 2);
  }
}

/// Puts the parts of `path` on `pending`, the first one last, so that they are taken in order
/// from its back: before the parts that were there, as a link's text goes before the rest of
/// the path that led to the link.
void PushParts(const std::string& path, std::vector<std::string>& pending) {
  std::vector<std::string> parts;
  std::size_t begin = path.find_first_not_of('/');
  if (begin == std::string::npos) {
    parts.emplace_back();  // the root itself: no name to write
  } else {
    for (;;) {
      const std::size_t end = path.find('/', begin);
      parts.push_back(path.substr(begin, end == std::string::npos ? end : end - begin));
      if (end == std::string::npos) break;
      begin = end + 1;
    }
  }
  pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

/// The folder where `path` starts: the root, or the working folder.
UniqueFd StartFolder(const std::string& path) {
  return UniqueFd(::openat(AT_FDCWD, !path.empty() && path[0] == '/' ? "/" : ".",
                           O_PATH | O_DIRECTORY | O_CLOEXEC));
}

bool OnProcfs(int folder) {
  struct statfs file_system {};
  return ::fstatfs(folder, &file_system) == 0 && file_system.f_type == PROC_SUPER_MAGIC;
}

/// The walk of a path, one name at a time, every folder opened without following a link, so
/// that each link is checked where it lies before it is followed.
class PathWalk {
 public:
  explicit PathWalk(const std::string& path) : folder_(StartFolder(path)) {
    PushParts(path, pending_);
  }

  bool Run(WriteTarget& target) {
    if (!folder_.valid()) return false;
    while (!pending_.empty()) {
      std::string name = std::move(pending_.back());
      pending_.pop_back();
      const bool ok = pending_.empty() ? AtLastName(name, target) : IntoFolder(name);
      if (!ok) return false;
      if (done_) return true;
    }
    return Fail(ENOENT);
  }

 private:
  /// Steps into the folder `name`, following a link that the rule lets this process follow.
  bool IntoFolder(const std::string& name) {
    if (name.empty() || name == ".") return true;
    UniqueFd next(
        ::openat(folder_.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.valid()) {
      folder_ = std::move(next);
      return true;
    }
    if (errno != ENOTDIR && errno != ELOOP) return false;
    struct stat info {};
    if (::fstatat(folder_.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (S_ISDIR(info.st_mode)) return LookAgain(name);  // changed meanwhile
    if (!S_ISLNK(info.st_mode)) return Fail(ENOTDIR);
    if (OnProcfs(folder_.get())) {
      // A process's own link (/proc/self/cwd, /dev/fd/N) is no path to read but an open
      // folder to go to; nobody plants those.
      next.Reset(::openat(folder_.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!next.valid()) return false;
      folder_ = std::move(next);
      return true;
    }
    return FollowLink(name);
  }

  /// Looks at the last name: what is there decides how the file is written.
  bool AtLastName(const std::string& name, WriteTarget& target) {
    if (name.empty() || name == "." || name == "..") return Fail(EISDIR);
    struct stat& info = target.info;
    if (::fstatat(folder_.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return false;
      return Found(WriteTarget::Kind::kNewFile, name, target);
    }
    if (S_ISDIR(info.st_mode)) return Fail(EISDIR);
    if (S_ISREG(info.st_mode)) return Found(WriteTarget::Kind::kRegularFile, name, target);
    if (!S_ISLNK(info.st_mode)) {
      target.through.Reset(::openat(folder_.get(), name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
      return target.through.valid() && Found(WriteTarget::Kind::kWriteThrough, name, target);
    }
    if (OnProcfs(folder_.get())) {
      target.folder = std::move(folder_);
      target.name = name;
      done_ = true;
      return OpenProcessLink(target);
    }
    return FollowLink(name);
  }

  bool Found(WriteTarget::Kind kind, const std::string& name, WriteTarget& target) {
    target.kind = kind;
    target.folder = std::move(folder_);
    target.name = name;
    done_ = true;
    return true;
  }

  /// Goes on along the text of the link `name` in the current folder, where the rule allows.
  bool FollowLink(const std::string& name) {
    if (++links_ > kMostLinks) return Fail(ELOOP);
    std::string text;
    if (!ReadLink(folder_.get(), name, text)) {
      return errno == EAGAIN && LookAgain(name);  // no link any more
    }
    if (text.empty()) return Fail(ENOENT);
    if (text[0] == '/') {
      folder_ = StartFolder(text);
      if (!folder_.valid()) return false;
    }
    PushParts(text, pending_);
    return true;
  }

  /// Takes `name` again, after it changed under the walk; counted as a link, so that a name
  /// that keeps changing cannot hold the walk forever.
  bool LookAgain(const std::string& name) {
    if (++links_ > kMostLinks) return Fail(ELOOP);
    pending_.push_back(name);
    return true;
  }

  UniqueFd folder_;
  std::vector<std::string> pending_;  ///< the names still to walk, the next one last
  int links_ = 0;
  bool done_ = false;
};

}  // namespace

bool TrustedInFolder(const struct stat& entry, const struct stat& folder) {
  const bool shared_folder = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared_folder || entry.st_uid == ::geteuid() || entry.st_uid == folder.st_uid;
}

bool FindWriteTarget(const std::string& path, WriteTarget& target) {
  if (path.empty()) return Fail(ENOENT);
  return PathWalk(path).Run(target);
}

}  // namespace emoconv::fileio
