// SPDX-License-Identifier: MIT
#include "packs/output/pack_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fileio/output_file.h"
#include "fileio/unique_fd.h"

namespace emoconv {
namespace {

bool Fail(PackOutputFailure& failure, PackOutputFailure::Kind kind, const std::string& path,
          int number) {
  failure.kind = kind;
  failure.path = path;
  failure.number = number;
  return false;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Removes the hidden folder and what was written into it.
void RemoveFolder(int parent_fd, const std::string& name, const std::vector<std::string>& files) {
  const int fd = ::openat(parent_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    for (const std::string& file : files) ::unlinkat(fd, file.c_str(), 0);
    ::close(fd);
  }
  ::unlinkat(parent_fd, name.c_str(), AT_REMOVEDIR);
}

}  // namespace

bool WriteNewFolder(const WrittenPack& pack, const std::string& folder,
                     PackOutputFailure& failure) {
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::size_t slash = path.rfind('/');
  const std::string parent =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);

  struct stat there {};
  if (::lstat(path.c_str(), &there) == 0) {
    bool empty = S_ISDIR(there.st_mode);
    if (DIR* dir = empty ? ::opendir(path.c_str()) : nullptr) {
      while (const dirent* entry = ::readdir(dir)) {
        const std::string entry_name = entry->d_name;
        if (entry_name != "." && entry_name != "..") empty = false;
      }
      ::closedir(dir);
    }
    if (!empty) return Fail(failure, PackOutputFailure::Kind::kFolderNotEmpty, path, 0);
  } else if (errno != ENOENT) {
    return Fail(failure, PackOutputFailure::Kind::kCreate, path, errno);
  }

  const fileio::UniqueFd parent_fd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parent_fd.get() < 0) return Fail(failure, PackOutputFailure::Kind::kCreate, path, errno);
  std::string hidden;
  for (int attempt = 0; attempt < 100; ++attempt) {
    hidden = "." + name.substr(0, 40) + ".part-" + std::to_string(::getpid()) + "-" +
             std::to_string(attempt);
    if (::mkdirat(parent_fd.get(), hidden.c_str(), 0755) == 0) break;
    if (errno != EEXIST || attempt == 99) {
      return Fail(failure, PackOutputFailure::Kind::kCreate, path, errno);
    }
  }
  std::vector<std::string> written;
  const fileio::UniqueFd folder_fd(
      ::openat(parent_fd.get(), hidden.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (folder_fd.get() < 0) {
    const int number = errno;
    RemoveFolder(parent_fd.get(), hidden, written);
    return Fail(failure, PackOutputFailure::Kind::kCreate, path, number);
  }
  for (const WrittenFile& file : pack.files) {
    const fileio::UniqueFd fd(::openat(folder_fd.get(), file.path.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() >= 0) written.push_back(file.path);
    if (fd.get() < 0 || !WriteAll(fd.get(), file.bytes) || ::fsync(fd.get()) != 0) {
      const int number = errno;
      RemoveFolder(parent_fd.get(), hidden, written);
      return Fail(failure, PackOutputFailure::Kind::kWrite, path + "/" + file.path, number);
    }
  }
  // An empty folder of that name is replaced in one step; anything else makes the renaming fail.
  if (::renameat(parent_fd.get(), hidden.c_str(), parent_fd.get(), name.c_str()) != 0) {
    const int number = errno;
    RemoveFolder(parent_fd.get(), hidden, written);
    return Fail(failure,
                number == ENOTEMPTY || number == EEXIST ? PackOutputFailure::Kind::kFolderNotEmpty
                                                        : PackOutputFailure::Kind::kCreate,
                path, number);
  }
  return true;
}

bool WriteWholeFile(const std::string& bytes, const std::string& path, PackOutputFailure& failure) {
  fileio::OutputFile output;
  if (!output.Open(path)) {
    return Fail(failure, PackOutputFailure::Kind::kCreate, path, output.error().number);
  }
  if (!output.Write(bytes) || !output.Commit()) {
    return Fail(failure,
                output.error().step == fileio::FileError::Step::kCreate
                    ? PackOutputFailure::Kind::kCreate
                    : PackOutputFailure::Kind::kWrite,
                path, output.error().number);
  }
  return true;
}

}  // namespace emoconv
