// SPDX-License-Identifier: MIT
#include "packs/sources/folder_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "fileio/list_folder.h"
#include "fileio/regular_file.h"
#include "fileio/unique_fd.h"

namespace emoconv {
namespace {

/// Opens `path` (parts split at '/') under the folder `root`, never through a symbolic link.
int OpenInFolder(int root, std::string_view path, int last_flags) {
  int folder = root;
  const auto close_folder = [&folder, root] {
    if (folder != root) ::close(folder);
  };
  std::size_t start = 0;
  while (folder >= 0) {
    const std::size_t slash = path.find('/', start);
    const bool last = slash == std::string_view::npos;
    const std::string part(path.substr(start, last ? std::string_view::npos : slash - start));
    if (!fileio::IsEntryName(part)) {
      close_folder();
      errno = ENOENT;
      return -1;
    }
    const int flags = O_NOFOLLOW | O_CLOEXEC | (last ? last_flags : O_RDONLY | O_DIRECTORY);
    const int next = ::openat(folder, part.c_str(), flags);
    const int saved_errno = errno;
    close_folder();
    errno = saved_errno;
    if (last || next < 0) return next;
    folder = next;
    start = slash + 1;
  }
  return -1;
}

/// A file that could not be opened for the reason `error`: missing, or unreadable.
PackFiles::Read NotOpened(int error) {
  PackFiles::Read read;
  read.result = error == ENOENT || error == ENOTDIR ? PackFiles::Read::Result::kMissing
                                                    : PackFiles::Read::Result::kFailed;
  read.reason = std::strerror(error);
  read.error = error;
  return read;
}

}  // namespace

FolderFiles::FolderFiles(std::string root)
    : root_(std::move(root)), root_fd_(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (root_fd_ < 0) root_error_ = errno;
}

FolderFiles::~FolderFiles() {
  if (root_fd_ >= 0) ::close(root_fd_);
}

void FolderFiles::Walk() const {
  walked_ = true;
  struct Pending {
    std::string path;  // inside the pack, "" for the root
    std::size_t depth;
  };
  std::vector<Pending> folders = {{"", 0}};
  while (!folders.empty()) {
    const Pending folder = folders.back();
    folders.pop_back();
    const int fd = folder.path.empty()
                       ? ::dup(root_fd_)
                       : OpenInFolder(root_fd_, folder.path, O_RDONLY | O_DIRECTORY);
    if (fd < 0) continue;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(fd), &::closedir);
    if (!dir) {
      ::close(fd);
      continue;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      const std::string path = folder.path.empty() ? name : folder.path + "/" + name;
      // The entry's type as the folder tells it; asked of the file system where it does not.
      struct stat status {};
      if (entry->d_type == DT_REG) {
        status.st_mode = S_IFREG;
      } else if (entry->d_type == DT_DIR) {
        status.st_mode = S_IFDIR;
      } else if (entry->d_type == DT_LNK) {
        status.st_mode = S_IFLNK;
      } else if (::fstatat(::dirfd(dir.get()), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        continue;
      }
      if (files_.size() >= kPackEntryLimit) {
        too_many_ = true;
        return;
      }
      if (S_ISREG(status.st_mode)) {
        files_.push_back(path);
      } else if (S_ISDIR(status.st_mode)) {
        if (folder.depth + 1 >= kPackFolderDepthLimit) {
          skipped_.push_back(SkippedEntry(path, "deep"));
        } else {
          folders.push_back({path, folder.depth + 1});
        }
      } else if (S_ISLNK(status.st_mode)) {
        skipped_.push_back(SkippedEntry(path, "link"));
      } else {
        skipped_.push_back(SkippedEntry(path, "special"));
      }
    }
  }
  std::sort(files_.begin(), files_.end());
}

std::vector<std::string> FolderFiles::List() const {
  if (!walked_) Walk();
  return files_;
}

const std::vector<PackFinding>& FolderFiles::skipped() const {
  if (!walked_) Walk();
  return skipped_;
}

bool FolderFiles::too_many() const {
  if (!walked_) Walk();
  return too_many_;
}

PackFiles::Read FolderFiles::ReadFile(std::string_view path, std::size_t limit) const {
  if (root_fd_ < 0) {
    Read read;
    read.result = Read::Result::kFailed;
    read.reason = "the pack's folder cannot be opened";
    read.error = root_error_;
    return read;
  }
  // The folders on the way are opened one at a time, never through a link, then the file in
  // the last one.
  const std::size_t slash = path.rfind('/');
  fileio::UniqueFd folder;
  if (slash != std::string_view::npos) {
    folder.Reset(OpenInFolder(root_fd_, path.substr(0, slash), O_RDONLY | O_DIRECTORY));
    if (!folder.valid()) return NotOpened(errno);
  }
  const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  if (!fileio::IsEntryName(name)) return NotOpened(ENOENT);
  using Result = fileio::RegularFileRead::Result;
  fileio::RegularFileRead file =
      fileio::ReadRegularFile(folder.valid() ? folder.get() : root_fd_, name, limit);
  Read read;
  switch (file.result) {
    case Result::kRead:
      read.bytes = std::move(file.bytes);
      return read;
    case Result::kTooLarge:
      read.result = Read::Result::kTooLarge;
      return read;
    case Result::kNotRegular:
      // A link is refused as the system refuses it (ELOOP); a FIFO, a device or a folder is no
      // file of the pack, as the listing tells.
      if (S_ISLNK(file.type)) return NotOpened(file.error);
      read.result = Read::Result::kMissing;
      return read;
    case Result::kMissing:
    case Result::kFailed:
      break;
  }
  return NotOpened(file.error);
}

}  // namespace emoconv
