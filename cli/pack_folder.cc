// SPDX-License-Identifier: MIT
#include "cli/pack_folder.h"

#include <absl/container/flat_hash_set.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/pack_messages.h"
#include "conversion/cp1250.h"
#include "packs/model/pack_reading.h"

namespace emoconv::cli {
namespace {

bool IsEmptyFolder(int fd) {
  // `closedir` closes the descriptor that `fdopendir` took, so a copy is handed over to keep `fd_`
  // open. Any failure counts as not empty.
  const int copy = ::dup(fd);
  if (copy < 0) return false;
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    ::close(copy);
    return false;
  }
  bool empty = true;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") empty = false;
  }
  ::closedir(dir);
  return empty;
}

/// The folder being written, and what to take back when the writing fails.
class PackFolder {
 public:
  // Unless `Done` was called, every file this object created is removed. The folder is removed
  // too, but only if it was made here; rmdir fails on a folder that is not empty.
  ~PackFolder() {
    if (fd_ >= 0) {
      if (!done_) {
        for (const std::string& name : created_) ::unlinkat(fd_, name.c_str(), 0);
      }
      ::close(fd_);
    }
    if (!done_ && made_) ::rmdir(dir_.c_str());
  }

  bool Open(const std::string& dir, std::string& failure) {
    dir_ = dir;
    if (::mkdir(dir.c_str(), 0777) == 0) {
      made_ = true;
    } else if (errno != EEXIST) {
      failure = PackDirFailure(dir, std::strerror(errno));
      return false;
    }
    // O_NOFOLLOW refuses a symbolic link as the last component. Any failure to open is reported as
    // the not-empty message.
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0 || (!made_ && !IsEmptyFolder(fd_))) {
      failure = PackDirNotEmpty(dir);
      return false;
    }
    return true;
  }

  bool Write(const std::string& name, std::string_view bytes, std::string& failure) {
    const std::string shown = dir_ + "/" + Cp1250ToUtf8(name);
    const int fd =
        ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      failure = PackDirFailure(shown, std::strerror(errno));
      return false;
    }
    created_.push_back(name);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
      // An interrupted write is retried, and short writes loop until every byte is out.
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote < 0) {
        failure = PackDirFailure(shown, std::strerror(errno));
        ::close(fd);
        return false;
      }
      done += static_cast<std::size_t>(wrote);
    }
    if (::close(fd) != 0) {
      failure = PackDirFailure(shown, std::strerror(errno));
      return false;
    }
    return true;
  }

  void Done() { done_ = true; }

 private:
  std::string dir_;
  int fd_ = -1;
  bool made_ = false;
  bool done_ = false;
  std::vector<std::string> created_;
};

}  // namespace

bool WritePackFolder(const std::string& dir, const std::string& list_name, std::string_view list,
                     const CheckedPack& pack, const PackFiles& files, std::string& failure) {
  PackFolder folder;
  if (!folder.Open(dir, failure)) return false;
  absl::flat_hash_set<std::string> written;
  for (const CheckedEmoticon& emoticon : pack.emoticons) {
    // Emoticons sharing a `list_name` write one file, taken from the first such emoticon's
    // picture.
    if (!written.insert(emoticon.list_name).second) continue;
    const PackFiles::Read read = files.ReadFile(emoticon.picture, kPackPictureLimit);
    if (read.result != PackFiles::Read::Result::kRead) {
      failure = PackDirFailure(dir + "/" + Cp1250ToUtf8(emoticon.list_name),
                               read.result == PackFiles::Read::Result::kFailed
                                   ? read.reason
                                   : "the pack's picture cannot be read");
      return false;
    }
    if (!folder.Write(emoticon.list_name, read.bytes, failure)) return false;
  }
  // The list goes last, under `list_name`. `Done` follows only after every write succeeded; any
  // earlier return leaves the destructor to remove what was written.
  if (!folder.Write(list_name, list, failure)) return false;
  folder.Done();
  return true;
}

}  // namespace emoconv::cli
