// SPDX-License-Identifier: MIT
#include "fileio/list_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace emoconv::fileio {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

/// Opens the folder `folder` (a path, relative to `at`) to locate files in it.
UniqueFd OpenFolderAt(int at, const std::string& folder) {
  return UniqueFd(::openat(at, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

/// The text of the symbolic link `name` in `folder`, or nothing.
std::optional<std::string> LinkText(int folder, const std::string& name) {
  // readlinkat cuts a longer text to the buffer without saying so, so a result that fills the
  // buffer may be cut: the buffer doubles and the link is read again (a 300-byte text fills 256,
  // then reads whole at 512).
  std::string text(256, '\0');
  for (;;) {
    const ssize_t got = ::readlinkat(folder, name.c_str(), text.data(), text.size());
    if (got < 0) return std::nullopt;
    if (static_cast<std::size_t>(got) < text.size()) {
      text.resize(static_cast<std::size_t>(got));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

}  // namespace

void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder = ".";
    name = path;
    return;
  }
  // "/a" gives "/" and "a"; "a/b/" gives "a/b" and an empty name, which OpenListFolder turns into
  // no descriptor.
  folder = slash == 0 ? "/" : path.substr(0, slash);
  name = path.substr(slash + 1);
}

UniqueFd OpenListFolder(const std::string& path, const FileIdentity& list) {
  if (!list.regular || path.empty()) return UniqueFd();
  std::string folder_path;
  std::string name;
  SplitPath(path, folder_path, name);
  UniqueFd folder = OpenFolderAt(AT_FDCWD, folder_path);
  // Each round follows one link; a relative link text is opened from the folder that holds the
  // link, an absolute one ignores it. Past kMostLinks rounds the result is no descriptor.
  for (int links = 0; folder.valid() && links <= kMostLinks; ++links) {
    struct stat entry {};
    if (name.empty() || ::fstatat(folder.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
      break;
    }
    if (S_ISREG(entry.st_mode)) {
      // Only the very file that is open as the list counts: another regular file now under that
      // name gives no descriptor.
      if (entry.st_dev == list.device && entry.st_ino == list.inode) return folder;
      break;
    }
    if (!S_ISLNK(entry.st_mode)) break;
    const std::optional<std::string> target = LinkText(folder.get(), name);
    if (!target) break;
    SplitPath(*target, folder_path, name);
    folder = OpenFolderAt(folder.get(), folder_path);
  }
  return UniqueFd();
}

std::optional<std::vector<std::string>> FolderNames(int folder) {
  // The O_PATH descriptor cannot be listed, so "." is reopened for reading; this is where a folder
  // of mode 0711 fails.
  const int readable = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readable < 0) return std::nullopt;
  DIR* const listing = ::fdopendir(readable);
  if (listing == nullptr) {
    ::close(readable);
    return std::nullopt;
  }
  std::vector<std::string> names;
  bool complete = true;
  for (;;) {
    // readdir gives null both at the end and on an error; only errno tells them apart.
    errno = 0;
    const dirent* entry = ::readdir(listing);
    if (entry == nullptr) {
      complete = errno == 0;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  if (!complete) return std::nullopt;
  return names;
}

bool IsEntryName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool FolderHolds(int folder, std::string_view name) {
  // What a listing would not show: no name, a path, the folder itself or its parent.
  if (!IsEntryName(name)) return false;
  struct stat entry {};
  // Not following links, a link whose target is gone still counts as held.
  return ::fstatat(folder, std::string(name).c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
}

// The path names the folder only while `folder` stays open.
std::string PathThroughDescriptor(int folder) { return "/proc/self/fd/" + std::to_string(folder); }

}  // namespace emoconv::fileio
