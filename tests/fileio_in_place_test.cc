// SPDX-License-Identifier: MIT
// A file written in place (its folder takes no new file): under the file's lock, and whole or,
// where the copy itself fails, cut where it failed and told so.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "child_process.h"
#include "fileio/output_file.h"
#include "scratch_folder.h"

namespace emoconv::fileio {
namespace {

using namespace emoconv::scratch;

class InPlaceTest : public ScratchFolderTest {
 protected:
  /// A folder that takes no new file, holding out.txt, which the writer may write: nobody's,
  /// where the test runs as root and the writer is nobody.
  void SetUp() override {
    ScratchFolderTest::SetUp();
    folder_ = dir_ / "ro";
    out_ = folder_ / "out.txt";
    fs::create_directory(folder_);
    WriteBytes(out_, kOld);
    if (RunAsRoot()) {
      ASSERT_EQ(::chown(dir_.c_str(), kOtherUser, kOtherGroup), 0);
      ASSERT_EQ(::chown(folder_.c_str(), kOtherUser, kOtherGroup), 0);
      ASSERT_EQ(::chown(out_.c_str(), kOtherUser, kOtherGroup), 0);
    }
    fs::permissions(folder_, fs::perms(0555));
    ASSERT_EQ(::stat(out_.c_str(), &before_), 0);
  }
  void TearDown() override {
    fs::permissions(folder_, fs::perms(0755));
    ScratchFolderTest::TearDown();
  }

  /// Writes `bytes` to out.txt in a child process as the writer, waiting at most `lock_wait`
  /// for the file's lock; `before_commit` runs after the bytes are written. Gives 0 on success,
  /// 10 plus the failed step, 20 plus what the file was said to hold, 99 when the count of the
  /// new bytes in the file was not `new_bytes_in`.
  int Write(
      const std::string& bytes, std::chrono::milliseconds lock_wait,
      const std::function<void()>& before_commit = [] {}, std::uint64_t new_bytes_in = 0) {
    return InChild(RunAsRoot(), [&] {
      OutputFile file;
      file.set_lock_wait(lock_wait);
      if (!file.Open(out_.string()) || !file.Write(bytes)) return 1;
      before_commit();
      if (file.Commit()) return 0;
      const FileError& error = file.error();
      if (error.step != FileError::Step::kWrite) return 10 + static_cast<int>(error.step);
      if (error.new_bytes_in != new_bytes_in) return 99;
      return 20 + static_cast<int>(error.left);
    });
  }

  /// Checks that out.txt is the same file as before, holding `bytes`, and nothing beside it.
  void ExpectInPlace(const std::string& bytes) {
    EXPECT_TRUE(ReadBytes(out_) == bytes) << ReadBytes(out_).size() << " bytes";
    struct stat after {};
    ASSERT_EQ(::stat(out_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before_.st_ino);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  }

  static inline const std::string kOld = std::string(300000, 'o');
  fs::path folder_;
  fs::path out_;
  struct stat before_ {};
};

/// Holds the exclusive lock of a file while it lives, as another program would.
class LockHeld {
 public:
  explicit LockHeld(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~LockHeld() { ::close(fd_); }
  void Release() { ::flock(fd_, LOCK_UN); }

 private:
  int fd_;
};

TEST_F(InPlaceTest, ShorterContentsLeaveNoOldTail) {
  EXPECT_EQ(Write("new", std::chrono::seconds(10)), 0);
  ExpectInPlace("new");
}

TEST_F(InPlaceTest, WaitsForAnotherProgramsLock) {
  LockHeld lock(out_);
  int status = -1;
  std::thread writer([&] { status = Write("new", std::chrono::seconds(60)); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(ReadBytes(out_), kOld);  // still waiting
  lock.Release();
  writer.join();
  EXPECT_EQ(status, 0);
  ExpectInPlace("new");
}

TEST_F(InPlaceTest, GivesUpWhenTheLockStaysTaken) {
  LockHeld lock(out_);
  EXPECT_EQ(Write("new", std::chrono::milliseconds(100)),
            10 + static_cast<int>(FileError::Step::kLocked));
  ExpectInPlace(kOld);
}

// The copy fails at the file size limit, set once all bytes wait aside: the file is cut where
// the copy stopped, and the failure says so.
TEST_F(InPlaceTest, FailedCopyCutsTheFileAndSaysWhere) {
  const std::string bytes(200000, 'n');
  constexpr rlim_t kLimit = 100000;
  const auto limit_file_size = [] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kLimit, kLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
  EXPECT_EQ(Write(bytes, std::chrono::seconds(10), limit_file_size, kLimit),
            20 + static_cast<int>(FileError::Left::kNewStart));
  ExpectInPlace(bytes.substr(0, kLimit));
}

}  // namespace
}  // namespace emoconv::fileio
