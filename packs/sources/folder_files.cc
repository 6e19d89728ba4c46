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

namespace emoconv {
namespace {

/// A descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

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
    if (part.empty() || part == "." || part == "..") {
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

PackFinding Skipped(std::string path, const char* why) {
  PackFinding finding;
  finding.kind = PackFindingKind::kSkippedEntry;
  finding.picture = std::move(path);
  finding.detail = why;
  return finding;
}

}  // namespace

FolderFiles::FolderFiles(std::string root)
    : root_(std::move(root)), root_fd_(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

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
          skipped_.push_back(Skipped(path, "deep"));
        } else {
          folders.push_back({path, folder.depth + 1});
        }
      } else if (S_ISLNK(status.st_mode)) {
        skipped_.push_back(Skipped(path, "link"));
      } else {
        skipped_.push_back(Skipped(path, "special"));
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
  Read read;
  // O_NONBLOCK: a FIFO planted in the pack must not hold the reading up.
  if (root_fd_ < 0) {
    read.result = Read::Result::kFailed;
    read.reason = "the pack's folder cannot be opened";
    return read;
  }
  Descriptor file(OpenInFolder(root_fd_, path, O_RDONLY | O_NONBLOCK));
  if (file.get() < 0) {
    read.result =
        errno == ENOENT || errno == ENOTDIR ? Read::Result::kMissing : Read::Result::kFailed;
    read.reason = std::strerror(errno);
    return read;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    read.result = Read::Result::kMissing;
    return read;
  }
  if (static_cast<unsigned long long>(status.st_size) > limit) {
    read.result = Read::Result::kTooLarge;
    return read;
  }
  read.bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t done = 0;
  while (done < read.bytes.size()) {
    const ssize_t got = ::read(file.get(), read.bytes.data() + done, read.bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      read.result = Read::Result::kFailed;
      read.reason = std::strerror(errno);
      read.bytes.clear();
      return read;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  // A file that grew while it was read is taken as far as its size said.
  read.bytes.resize(done);
  return read;
}

}  // namespace emoconv
