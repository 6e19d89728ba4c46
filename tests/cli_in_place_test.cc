// SPDX-License-Identifier: MIT
// emoconv-cli writing a file in place (its folder takes no new file): a termination signal
// or a second run at the same time leaves the old list or the new one, never a mixture. Every
// run has a time limit and a file size limit.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "child_process.h"
#include "scratch_folder.h"

namespace {

using namespace emoconv::scratch;

constexpr const char* kLimits = "ulimit -f 400000; ";  // 400 MB; each run has `timeout` too

/// A definition list of `lines` lines, its texts starting with `prefix`.
std::string DefinitionList(const std::string& prefix, int lines) {
  std::string list;
  for (int i = 0; i < lines; ++i) list += "\"" + prefix + std::to_string(i) + "\",\"a.gif\"\r\n";
  return list;
}

class InPlaceCliTest : public ScratchFolderTest {
 protected:
  // The writer is nobody where the test runs as root, who cannot run the binary from the
  // build folder, which may be private: it runs a copy.
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "emoconv-cli-copy.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    copy_dir_ = new fs::path(pattern);
    fs::permissions(*copy_dir_, fs::perms(0755));
    fs::copy_file(EMOCONV_CLI_PATH, *copy_dir_ / "emoconv-cli");
  }
  static void TearDownTestSuite() {
    fs::remove_all(*copy_dir_);
    delete copy_dir_;
  }

  /// ro/out.txt holding the list of `old.txt`, in a folder that takes no new file; the inputs
  /// `names` converted beside it (name.lst for name.txt).
  void SetUp() override {
    ScratchFolderTest::SetUp();
    // Lists of some megabytes, so that the copy into the file takes a while.
    WriteBytes(dir_ / "old.txt", DefinitionList("old", 400000));
    WriteBytes(dir_ / "a.txt", DefinitionList("a", 300000));
    WriteBytes(dir_ / "b.txt", DefinitionList("b", 200000));
    for (const char* name : {"old", "a", "b"}) {
      ASSERT_EQ(RunShell(std::string(kLimits) + "timeout 60 {cli} --no-check -o " + name + ".lst " +
                         name + ".txt")
                    .status,
                0);
    }
    old_ = ReadBytes(dir_ / "old.lst");
    fs::create_directory(dir_ / "ro");
    PutOld();
    if (RunAsRoot()) {
      ASSERT_EQ(::chown(dir_.c_str(), kOtherUser, kOtherGroup), 0);
      ASSERT_EQ(::chown((dir_ / "ro").c_str(), kOtherUser, kOtherGroup), 0);
      ASSERT_EQ(::chown((dir_ / "ro/out.txt").c_str(), kOtherUser, kOtherGroup), 0);
    }
    fs::permissions(dir_ / "ro", fs::perms(0555));
  }
  void TearDown() override {
    fs::permissions(dir_ / "ro", fs::perms(0755));
    ScratchFolderTest::TearDown();
  }

  /// Puts the old list back into ro/out.txt, the same file.
  void PutOld() { WriteBytes(dir_ / "ro/out.txt", old_); }

  /// How the writer runs the program: as nobody where the test runs as root.
  static std::string Writer() {
    if (!RunAsRoot()) return EMOCONV_CLI_PATH;
    return "setpriv --reuid=65534 --regid=65534 --clear-groups -- " +
           (*copy_dir_ / "emoconv-cli").string();
  }

  /// Which list ro/out.txt holds: "old", "a", "b", or "mixture".
  std::string Holds() const {
    const std::string bytes = ReadBytes(dir_ / "ro/out.txt");
    if (bytes == old_) return "old";
    for (const char* name : {"a", "b"}) {
      if (bytes == ReadBytes(dir_ / (std::string(name) + ".lst"))) return name;
    }
    return "mixture of " + std::to_string(bytes.size()) + " bytes";
  }

  static fs::path* copy_dir_;
  std::string old_;
};

fs::path* InPlaceCliTest::copy_dir_ = nullptr;

/// The first bytes of `path`, up to `count`.
std::string FirstBytes(const fs::path& path, std::size_t count) {
  std::string bytes(count, '\0');
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const ssize_t got = fd < 0 ? -1 : ::pread(fd, bytes.data(), count, 0);
  if (fd >= 0) ::close(fd);
  bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return bytes;
}

/// Starts `command` with the shell in `folder`, its standard input read from `input` (or
/// /dev/null when -1).
pid_t Spawn(const fs::path& folder, const std::string& command, int input = -1) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (input < 0) input = ::open("/dev/null", O_RDONLY);
    ::dup2(input, STDIN_FILENO);
    if (::chdir(folder.c_str()) == 0) ::execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    ::_exit(127);
  }
  if (input >= 0) ::close(input);
  return pid;
}

/// Whether process `pid` ended well.
bool EndedWell(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The signal comes as soon as the file's first bytes change: in the middle of the copy.
TEST_F(InPlaceCliTest, TerminationDuringTheCopyLeavesTheNewListWhole) {
  const std::string command = std::string(kLimits) + "exec timeout 60 " + Writer() +
                              " --no-check -o ro/out.txt a.txt 2> /dev/null";
  const fs::path out = dir_ / "ro/out.txt";
  const std::string old_start = old_.substr(0, 16);
  int ended_by_the_signal = 0;
  constexpr int kRuns = 6;
  for (int i = 0; i < kRuns; ++i) {
    PutOld();
    const pid_t pid = Spawn(dir_, command);
    ASSERT_GT(pid, 0);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && FirstBytes(out, 16) == old_start) {
    }
    if (ended == 0) {
      ::kill(pid, SIGTERM);  // timeout hands it on
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    }
    if (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM)) {
      ++ended_by_the_signal;
    }
    EXPECT_EQ(Holds(), "a") << "run " << i;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "ro"), fs::directory_iterator()), 1);
  }
  std::printf("%d of %d runs were ended by the signal\n", ended_by_the_signal, kRuns);
}

// Two runs read their lists from pipes that close at the same moment, so that they come to
// their copies together.
TEST_F(InPlaceCliTest, ConcurrentRunsNeverInterleave) {
  const std::string command =
      std::string(kLimits) + "exec timeout 60 " + Writer() + " --no-check -o ro/out.txt -";
  const std::string lists[2] = {ReadBytes(dir_ / "a.txt"), ReadBytes(dir_ / "b.txt")};
  const auto earlier_pipe_action = ::signal(SIGPIPE, SIG_IGN);
  for (int round = 0; round < 8; ++round) {
    PutOld();
    int feeds[2];
    pid_t pids[2];
    for (int i = 0; i < 2; ++i) {
      int pipe_ends[2];
      ASSERT_EQ(::pipe2(pipe_ends, O_CLOEXEC), 0);
      pids[i] = Spawn(dir_, command, pipe_ends[0]);
      feeds[i] = pipe_ends[1];
    }
    constexpr std::size_t kPiece = 65536;
    for (std::size_t at = 0; at < lists[0].size() || at < lists[1].size(); at += kPiece) {
      for (int i = 0; i < 2; ++i) {
        if (at >= lists[i].size()) continue;
        const std::string_view piece = std::string_view(lists[i]).substr(at, kPiece);
        for (std::size_t done = 0; done < piece.size();) {
          const ssize_t written = ::write(feeds[i], piece.data() + done, piece.size() - done);
          if (written <= 0) break;
          done += static_cast<std::size_t>(written);
        }
      }
    }
    ::close(feeds[0]);
    ::close(feeds[1]);
    EXPECT_TRUE(EndedWell(pids[0]));
    EXPECT_TRUE(EndedWell(pids[1]));
    const std::string holds = Holds();
    EXPECT_TRUE(holds == "a" || holds == "b") << "round " << round << ": " << holds;
  }
  ::signal(SIGPIPE, earlier_pipe_action);
}

}  // namespace
