// SPDX-License-Identifier: MIT
#include "fileio/write_target.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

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

/// Whether the kernel's protected-symlinks rule lets this process follow `link` in `folder`.
bool MayFollow(const struct stat& link, const struct stat& folder) {
  const bool shared_folder = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared_folder || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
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
  if (!MayFollow(link_info, folder_info)) return Fail(EACCES);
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

}  // namespace

bool FindWriteTarget(const std::string& path, WriteTarget& target) {
  std::string current = path;
  for (int links = 0;;) {
    const std::size_t slash = current.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : current.substr(0, slash);
    target.name = slash == std::string::npos ? current : current.substr(slash + 1);
    if (target.name.empty() || target.name == "." || target.name == "..") return Fail(EISDIR);
    target.folder.Reset(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!target.folder.valid()) return false;

    struct stat& info = target.info;
    if (::fstatat(target.folder.get(), target.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return false;
      target.kind = WriteTarget::Kind::kNewFile;
      return true;
    }
    if (S_ISDIR(info.st_mode)) return Fail(EISDIR);
    if (S_ISREG(info.st_mode)) {
      target.kind = WriteTarget::Kind::kRegularFile;
      return true;
    }
    if (!S_ISLNK(info.st_mode)) {
      target.kind = WriteTarget::Kind::kWriteThrough;
      target.through.Reset(
          ::openat(target.folder.get(), target.name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
      return target.through.valid();
    }
    struct statfs file_system {};
    if (::fstatfs(target.folder.get(), &file_system) != 0) return false;
    if (file_system.f_type == PROC_SUPER_MAGIC) return OpenProcessLink(target);

    if (++links > kMostLinks) return Fail(ELOOP);
    std::string text;
    if (!ReadLink(target.folder.get(), target.name, text)) {
      if (errno == EAGAIN) continue;
      return false;
    }
    current = !text.empty() && text[0] == '/' ? text : folder + "/" + text;
  }
}

}  // namespace emoconv::fileio
