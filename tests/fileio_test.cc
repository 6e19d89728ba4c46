// SPDX-License-Identifier: MIT
// The file writer where the file system has no unnamed files: its hidden temporary file must go
// when a termination signal ends a program that asked for it, and stay out of the way of
// signals the caller ignores; a program that did not ask (the window) gets no handler at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "child_process.h"
#include "fileio/output_file.h"
#include "fileio/signal_cleanup.h"
#include "scratch_folder.h"

namespace emoconv::fileio {
namespace {

namespace fs = std::filesystem;

using scratch::ReadBytes;

struct NamedTemporaryCase {
  const char* name;
  int signal_number;  // 0: the writer goes without Commit
  bool ignored;
  std::string kept;  // what the target holds afterwards
};

void PrintTo(const NamedTemporaryCase& row, std::ostream* out) { *out << row.name; }

class NamedTemporaryTable : public scratch::ScratchFolderTest,
                            public testing::WithParamInterface<NamedTemporaryCase> {};

// In a child process: writes the target through a named temporary file, checks that the file
// is there, then takes the signal; commits if it lives on.
[[noreturn]] void WriteAndTakeSignal(const fs::path& dir, const NamedTemporaryCase& row) {
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  CleanUpOnTerminationSignals();
  if (row.ignored) ::signal(row.signal_number, SIG_IGN);
  {
    OutputFile file;
    if (!file.Open((dir / "out.txt").string(), false) || !file.Write("new contents")) ::_exit(2);
    const auto entries = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    if (entries != 2) ::_exit(3);  // the temporary file has a name beside the target
    if (row.signal_number != 0) {
      ::raise(row.signal_number);
      if (!file.Commit()) ::_exit(4);
    }
  }  // without Commit, the writer removes its file as it goes
  ::_exit(0);
}

TEST_P(NamedTemporaryTable, SignalsRemoveTheTemporaryFileUnlessIgnored) {
  const NamedTemporaryCase& row = GetParam();
  std::ofstream(dir_ / "out.txt") << "old contents";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) WriteAndTakeSignal(dir_, row);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  if (row.ignored || row.signal_number == 0) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  } else {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.signal_number) << status;
  }
  EXPECT_EQ(ReadBytes(dir_ / "out.txt"), row.kept);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedTemporaryTable,
    testing::Values(NamedTemporaryCase{"term", SIGTERM, false, "old contents"},
                    NamedTemporaryCase{"interrupt", SIGINT, false, "old contents"},
                    NamedTemporaryCase{"hang_up", SIGHUP, false, "old contents"},
                    NamedTemporaryCase{"quit", SIGQUIT, false, "old contents"},
                    NamedTemporaryCase{"file_size_limit", SIGXFSZ, false, "old contents"},
                    NamedTemporaryCase{"hang_up_ignored", SIGHUP, true, "new contents"},
                    NamedTemporaryCase{"no_commit", 0, false, "old contents"}),
    [](const testing::TestParamInfo<NamedTemporaryCase>& info) { return info.param.name; });

/// Every signal's action, by number.
std::vector<struct sigaction> SignalActions() {
  std::vector<struct sigaction> actions(static_cast<std::size_t>(SIGRTMAX) + 1);
  for (int number = 1; number <= SIGRTMAX; ++number) {
    ::sigaction(number, nullptr, &actions[static_cast<std::size_t>(number)]);
  }
  return actions;
}

bool SameActions(const std::vector<struct sigaction>& a, const std::vector<struct sigaction>& b) {
  for (std::size_t number = 1; number < a.size(); ++number) {
    if (a[number].sa_handler != b[number].sa_handler || a[number].sa_flags != b[number].sa_flags) {
      return false;
    }
  }
  return true;
}

// The window saves through the same writer without asking for cleanup: no signal of its
// process may change hands, even while a hidden temporary file exists.
using SignalActionsTest = scratch::ScratchFolderTest;

TEST_F(SignalActionsTest, WriterTouchesNoSignalUnlessTheProgramAsks) {
  std::ofstream(dir_ / "out.txt") << "old contents";
  const int status = scratch::InChild(false, [this] {
    const std::vector<struct sigaction> before = SignalActions();
    OutputFile file;
    if (!file.Open((dir_ / "out.txt").string(), false) || !file.Write("new contents")) return 2;
    const auto entries = std::distance(fs::directory_iterator(dir_), fs::directory_iterator());
    if (entries != 2) return 3;
    if (!SameActions(before, SignalActions())) return 4;
    if (!file.Commit()) return 5;
    return SameActions(before, SignalActions()) ? 0 : 6;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(dir_ / "out.txt"), "new contents");
}

}  // namespace
}  // namespace emoconv::fileio
