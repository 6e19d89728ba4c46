// SPDX-License-Identifier: MIT
// A new folder of files appears whole or not at all: after a refusal, a failure midway, a file
// size limit or a termination signal, nothing is under its name and no hidden folder is left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "child_process.h"
#include "fileio/new_folder.h"
#include "fileio/signal_cleanup.h"
#include "scratch_folder.h"

namespace emoconv::fileio {
namespace {

namespace fs = std::filesystem;
using Kind = NewFolderFailure::Kind;
using scratch::ReadBytes;

class NewFolderTest : public scratch::ScratchFolderTest {
 protected:
  std::string Target() const { return (dir_ / "pack").string(); }
};

// Synced to the disk or not (a working copy), the folder appears only whole.
TEST_F(NewFolderTest, TheFolderAppearsWholeOnlyAtCommit) {
  for (const NewFolder::Sync sync : {NewFolder::Sync::kToDisk, NewFolder::Sync::kNone}) {
    fs::remove_all(dir_ / "pack");
    NewFolder folder(sync);
    ASSERT_TRUE(folder.Begin(Target() + "/"));
    ASSERT_TRUE(folder.Add("theme", "definitions"));
    ASSERT_TRUE(folder.Add("smile.png", std::string(100000, 'p')));
    const std::vector<std::string> meanwhile = FolderListing();
    ASSERT_EQ(meanwhile.size(), 1u);
    EXPECT_EQ(meanwhile[0].rfind(".pack.part-" + std::to_string(::getpid()) + "-", 0), 0u)
        << meanwhile[0];
    ASSERT_TRUE(folder.Commit());
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"pack"});
    EXPECT_EQ(ReadBytes(dir_ / "pack" / "theme"), "definitions");
    EXPECT_EQ(ReadBytes(dir_ / "pack" / "smile.png"), std::string(100000, 'p'));
  }
}

TEST_F(NewFolderTest, AnEmptyFolderThereIsReplaced) {
  fs::create_directory(dir_ / "pack");
  NewFolder folder;
  ASSERT_TRUE(folder.Begin(Target()));
  ASSERT_TRUE(folder.Add("theme", "x"));
  ASSERT_TRUE(folder.Commit());
  EXPECT_EQ(FolderListing(), std::vector<std::string>{"pack"});
  EXPECT_EQ(ReadBytes(dir_ / "pack" / "theme"), "x");
}

TEST_F(NewFolderTest, WithoutCommitNothingIsLeft) {
  {
    NewFolder folder;
    ASSERT_TRUE(folder.Begin(Target()));
    ASSERT_TRUE(folder.Add("theme", "x"));
  }
  EXPECT_TRUE(FolderListing().empty());
}

// What is there already, or a name that is not one file of the folder: refused, what was
// there left as it was, no hidden folder left.
struct RefusalCase {
  const char* name;
  std::function<void(const fs::path&)> make;  ///< what is at "pack" first
  std::vector<std::string> files;             ///< added in turn; the last one is refused
  Kind kind;
  std::vector<std::string> left;  ///< the scratch folder's names afterwards
};

void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }

class NewFolderRefusals : public NewFolderTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(NewFolderRefusals, LeaveWhatWasThere) {
  const RefusalCase& row = GetParam();
  row.make(dir_);
  NewFolder folder;
  bool going = folder.Begin(Target());
  for (const std::string& file : row.files) {
    if (going) going = folder.Add(file, "bytes");
  }
  EXPECT_FALSE(going);
  EXPECT_FALSE(folder.Commit());
  EXPECT_EQ(folder.failure().kind, row.kind);
  EXPECT_EQ(FolderListing(), row.left);
  if (fs::is_regular_file(dir_ / "pack" / "old")) {
    EXPECT_EQ(ReadBytes(dir_ / "pack" / "old"), "old");
  }
}

const auto kRefusals = testing::Values(
    RefusalCase{"folder_with_a_file",
                [](const fs::path& d) {
                  fs::create_directory(d / "pack");
                  scratch::WriteBytes(d / "pack" / "old", "old");
                },
                {},
                Kind::kNotEmpty,
                {"pack"}},
    RefusalCase{"a_file",
                [](const fs::path& d) { scratch::WriteBytes(d / "pack", "old"); },
                {},
                Kind::kNotAFolder,
                {"pack"}},
    RefusalCase{"link_to_an_empty_folder",
                [](const fs::path& d) {
                  fs::create_directory(d / "empty");
                  fs::create_directory_symlink("empty", d / "pack");
                },
                {},
                Kind::kNotAFolder,
                {"empty", "pack"}},
    RefusalCase{"empty_name", [](const fs::path&) {}, {"a", ""}, Kind::kBadName, {}},
    RefusalCase{"dot", [](const fs::path&) {}, {"a", "."}, Kind::kBadName, {}},
    RefusalCase{"dot_dot", [](const fs::path&) {}, {"a", ".."}, Kind::kBadName, {}},
    RefusalCase{"a_path", [](const fs::path&) {}, {"a", "sub/b"}, Kind::kBadName, {}},
    RefusalCase{
        "nul_inside", [](const fs::path&) {}, {"a", std::string("b\0c", 3)}, Kind::kBadName, {}},
    RefusalCase{"the_same_name_twice", [](const fs::path&) {}, {"a", "a"}, Kind::kWrite, {}});

INSTANTIATE_TEST_SUITE_P(Cases, NewFolderRefusals, kRefusals,
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(NewFolderTest, AFolderFilledMeanwhileIsRefusedAtCommit) {
  NewFolder folder;
  ASSERT_TRUE(folder.Begin(Target()));
  ASSERT_TRUE(folder.Add("theme", "new"));
  fs::create_directory(dir_ / "pack");
  scratch::WriteBytes(dir_ / "pack" / "theme", "someone else's");
  EXPECT_FALSE(folder.Commit());
  EXPECT_EQ(folder.failure().kind, Kind::kNotEmpty);
  EXPECT_EQ(FolderListing(), std::vector<std::string>{"pack"});
  EXPECT_EQ(ReadBytes(dir_ / "pack" / "theme"), "someone else's");
}

// Someone else's folder in a folder where anyone may make one (/tmp) is not the user's to fill,
// not even an empty one, and not even for root.
TEST_F(NewFolderTest, SomeoneElsesFolderInASharedFolderIsRefused) {
  if (!scratch::RunAsRoot()) GTEST_SKIP() << "needs root, to give a folder to another user";
  const fs::path shared = dir_ / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  fs::create_directory(shared / "planted");
  ASSERT_EQ(::chown((shared / "planted").c_str(), scratch::kOtherUser, scratch::kOtherGroup), 0);

  NewFolder folder;
  EXPECT_FALSE(folder.Begin((shared / "planted").string()));
  EXPECT_EQ(folder.failure().kind, Kind::kNotOwned);
  struct stat planted {};
  ASSERT_EQ(::stat((shared / "planted").c_str(), &planted), 0);
  EXPECT_EQ(planted.st_uid, scratch::kOtherUser);

  // The user's own empty folder there is fine.
  fs::create_directory(shared / "mine");
  ASSERT_TRUE(folder.Begin((shared / "mine").string()));
  ASSERT_TRUE(folder.Add("theme", "x"));
  EXPECT_TRUE(folder.Commit());
  EXPECT_EQ(ReadBytes(shared / "mine" / "theme"), "x");
}

// A file size limit (`ulimit -f`) makes the write fail, told as such, in a program that handles
// the signal (emoconv-cli) and in one that leaves it at its default (the window) alike.
struct FileSizeCase {
  const char* name;
  bool cleanup_handler;
};

void PrintTo(const FileSizeCase& row, std::ostream* out) { *out << row.name; }

class NewFolderFileSizeLimit : public NewFolderTest,
                               public testing::WithParamInterface<FileSizeCase> {};

TEST_P(NewFolderFileSizeLimit, FailsTheWriteAndLeavesNothing) {
  const std::string target = Target();
  const int status = scratch::InChild(false, [&] {
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    if (GetParam().cleanup_handler) CleanUpOnTerminationSignals();
    const rlimit small{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 10;
    NewFolder folder;
    if (!folder.Begin(target) || !folder.Add("small", std::string(100, 's'))) return 11;
    if (folder.Add("large", std::string(10000, 'l'))) return 12;
    const NewFolderFailure& failure = folder.failure();
    if (failure.kind != Kind::kWrite || failure.number != EFBIG) return 13;
    if (failure.path != target + "/large") return 14;
    // The signal is neither left blocked nor left pending for later.
    sigset_t now;
    ::sigprocmask(SIG_BLOCK, nullptr, &now);
    sigset_t pending;
    ::sigpending(&pending);
    if (sigismember(&now, SIGXFSZ) || sigismember(&pending, SIGXFSZ)) return 15;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(FolderListing().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NewFolderFileSizeLimit,
                         testing::Values(FileSizeCase{"signal_handled", true},
                                         FileSizeCase{"signal_at_default", false}),
                         [](const testing::TestParamInfo<FileSizeCase>& info) {
                           return std::string(info.param.name);
                         });

// A termination signal midway removes the hidden folder, whatever it holds (here, once, more
// files than one reading of the folder lists), and nothing else: not a folder committed before.
struct SignalCase {
  const char* name;
  int signal_number;
  int files;
  bool one_committed_before;
};

void PrintTo(const SignalCase& row, std::ostream* out) { *out << row.name; }

class NewFolderSignals : public NewFolderTest, public testing::WithParamInterface<SignalCase> {};

TEST_P(NewFolderSignals, RemoveTheHiddenFolderOnly) {
  const SignalCase& row = GetParam();
  const std::string target = Target();
  const int status = scratch::InChild(false, [&] {
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    CleanUpOnTerminationSignals();
    if (row.one_committed_before) {
      NewFolder first;
      if (!first.Begin(target) || !first.Add("theme", "done") || !first.Commit()) return 10;
    }
    NewFolder folder;
    if (!folder.Begin(target + "-next")) return 11;
    for (int i = 0; i < row.files; ++i) {
      if (!folder.Add("picture-with-a-long-name-" + std::to_string(i) + ".png", "p")) return 12;
    }
    ::raise(row.signal_number);
    return 13;  // the signal ends the child before it gets here
  });
  EXPECT_EQ(status, 128 + row.signal_number);
  if (row.one_committed_before) {
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"pack"});
    EXPECT_EQ(ReadBytes(dir_ / "pack" / "theme"), "done");
  } else {
    EXPECT_TRUE(FolderListing().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NewFolderSignals,
                         testing::Values(SignalCase{"terminate", SIGTERM, 3, false},
                                         SignalCase{"interrupt", SIGINT, 3, false},
                                         SignalCase{"hang_up", SIGHUP, 0, false},
                                         SignalCase{"many_files", SIGTERM, 200, false},
                                         SignalCase{"after_a_committed_one", SIGTERM, 3, true}),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace emoconv::fileio
