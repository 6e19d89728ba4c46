// SPDX-License-Identifier: MIT
// How emoconv-cli writes its output: which files it replaces, writes through or refuses, what
// the replaced file keeps, what signals leave behind, and which signals it handles. Rows that need
// another user run only as root.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "scratch_folder.h"

namespace {

using namespace emoconv::scratch;

// Rows chown files to this user and group, and Runner::kOtherUser switches to them; both need
// root.
constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;

// Effective user 0; rows that give files away or switch user are skipped otherwise.
bool RunAsRoot() { return ::geteuid() == 0; }

/// A list long enough to be written in several blocks, each line with its own text.
std::string LongList() {
  // Each line's own number means a list written twice, cut short or mixed with another shows as
  // different bytes.
  std::string list;
  // Lines run from 14 bytes ("t0") to 18 bytes ("t29999"), so the list is roughly half a megabyte.
  for (int i = 0; i < 30000; ++i) list += "\"t" + std::to_string(i) + "\",\"a.gif\"\r\n";
  return list;
}

// kSelf runs the built binary as this test runs; kOtherUser runs the copy as 65534 under setpriv,
// after the scratch folder is given to that user.
enum class Runner { kSelf, kOtherUser };

// One output target, checked by WritesAsTheShellAndACarefulSaveWould: the set-up builds it, the
// command runs, then the inspected path, the exit status, standard error and the folder are
// compared.
struct TargetCase {
  const char* name;
  Runner runner;
  bool needs_root;      // the set-up gives files to another user
  std::string setup;    // shell lines run first, as this test runs
  std::string command;  // {cli} is emoconv-cli; in.txt is the list
  // The shell's exit status, which is the last command's.
  int status;
  std::string inspected;             // the path looked at afterwards
  char type;                         // its type, links not followed: - l c p
  std::optional<std::string> bytes;  // what it holds; "{list}" stands for in.txt converted
  // owner, group and mode are checked only where set, through stat, so a link row checks what the
  // link leads to.
  std::optional<uid_t> owner;
  std::optional<gid_t> group;
  std::optional<mode_t> mode;        // permission and set-id bits
  bool same_inode;                   // written in place, not replaced
  // Compared whole with FolderListing(), so any file left over by the run fails the row.
  std::vector<std::string> listing;  // the scratch folder afterwards
  // An empty message matches any standard error, since find("") is 0.
  std::string message;               // part of standard error
};

// Prints only the row's name, not its bytes.
void PrintTo(const TargetCase& row, std::ostream* out) { *out << row.name; }

// copy_dir_ is shared by every row of the suite and made once in SetUpTestSuite.
class OutputTargetTable : public ScratchFolderTest, public testing::WithParamInterface<TargetCase> {
 protected:
  // Another user cannot run the binary from the build folder, which may be private: it runs a
  // copy.
  static void SetUpTestSuite() {
    // mkdtemp replaces XXXXXX inside the buffer, so pattern then names the folder it made.
    std::string pattern = (fs::temp_directory_path() / "emoconv-cli-copy.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    copy_dir_ = new fs::path(pattern);
    // 0755 so that user 65534 can enter the folder and reach the copy.
    fs::permissions(*copy_dir_, fs::perms(0755));
    fs::copy_file(EMOCONV_CLI_PATH, *copy_dir_ / "emoconv-cli");
  }
  // The folder is removed before the heap path that names it is freed.
  static void TearDownTestSuite() {
    fs::remove_all(*copy_dir_);
    delete copy_dir_;
  }
  static fs::path* copy_dir_;
};

// Null until SetUpTestSuite sets it.
fs::path* OutputTargetTable::copy_dir_ = nullptr;

// lstat, so a link reports 'l' rather than its target. '?' means nothing is there, and every type
// not listed (folder, socket, block device) reports 'd'.
char TypeOf(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return '?';
  if (S_ISLNK(info.st_mode)) return 'l';
  if (S_ISCHR(info.st_mode)) return 'c';
  if (S_ISFIFO(info.st_mode)) return 'p';
  if (S_ISREG(info.st_mode)) return '-';
  return 'd';
}

// The expected list is made first by converting in.txt through standard output. The folder is
// given away only after that, and the set-up runs before the stat taken for the inode comparison.
TEST_P(OutputTargetTable, WritesAsTheShellAndACarefulSaveWould) {
  const TargetCase& row = GetParam();
  if ((row.needs_root || row.runner == Runner::kOtherUser) && !RunAsRoot()) {
    GTEST_SKIP() << "needs another user: runs as root only";
  }
  WriteBytes(dir_ / "in.txt", LongList());
  // The bytes that "{list}" in a row stands for.
  const ShellResult converted = RunShell("{cli} --no-check in.txt > list.expected");
  ASSERT_EQ(converted.status, 0);
  const std::string list = ReadBytes(dir_ / "list.expected");
  // Removed so that the listing afterwards shows only what the row made.
  fs::remove(dir_ / "list.expected");
  if (row.runner == Runner::kOtherUser) {
    ASSERT_EQ(::chown(dir_.c_str(), kOtherUser, kOtherGroup), 0);
  }
  // Runs as the test runs, as root in the rows that chown.
  ASSERT_EQ(RunShell(row.setup).status, 0) << row.setup;
  // Relative paths lie in the scratch folder; absolute ones such as /dev/null are taken as they
  // are.
  const fs::path inspected =
      fs::path(row.inspected).is_absolute() ? fs::path(row.inspected) : dir_ / row.inspected;
  // stat follows links; only rows with same_inode set use this, and in those the path already
  // exists.
  struct stat before {};
  ::stat(inspected.c_str(), &before);

  // What {cli} stands for in the row's command.
  const std::string cli = row.runner == Runner::kSelf
                              ? std::string(EMOCONV_CLI_PATH)
                              : "setpriv --reuid=65534 --regid=65534 --clear-groups -- " +
                                    (*copy_dir_ / "emoconv-cli").string();
  const ShellResult result = RunShell(row.command, cli);
  EXPECT_EQ(result.status, row.status) << result.err;
  EXPECT_NE(result.err.find(row.message), std::string::npos) << result.err;
  // The type is checked without following links; the bytes and the stat below follow them.
  EXPECT_EQ(TypeOf(inspected), row.type);
  if (row.bytes) {
    std::string expected = *row.bytes;
    // Only the first "{list}" is replaced, 6 being its length: "earlier\n{list}" becomes
    // "earlier\n" followed by the converted list.
    if (const std::size_t at = expected.find("{list}"); at != std::string::npos) {
      expected.replace(at, 6, list);
    }
    const std::string got = ReadBytes(inspected);
    // EXPECT_TRUE with two sizes keeps a failure from printing half a megabyte twice.
    EXPECT_TRUE(got == expected) << got.size() << " bytes, " << expected.size() << " expected";
  }
  struct stat after {};
  // In dangling_link this reaches made.txt, the file created through the link.
  ASSERT_EQ(::stat(inspected.c_str(), &after), 0);
  if (row.owner) {
    EXPECT_EQ(after.st_uid, *row.owner);
  }
  if (row.group) {
    EXPECT_EQ(after.st_gid, *row.group);
  }
  if (row.mode) {
    // 07777 keeps permission, set-id and sticky bits and drops the type bits; set_id_file sets
    // 6755 and expects 0755.
    EXPECT_EQ(after.st_mode & 07777, *row.mode) << std::oct << after.st_mode;
  }
  if (row.same_inode) {
    // The same inode means the run wrote through the existing file rather than putting a new one
    // in its place.
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  EXPECT_EQ(FolderListing(), row.listing);
}

// printf prints this text unchanged, as it holds no % and no quote.
const std::string kOld = "old contents";
// For the rows where emoconv-cli writes into a file that it also reads.
const std::string kBoundedRun = Bounded(60, 16);
// Left in the folder by every row.
const std::string kInput = "in.txt";
// 246 + 4 = 250 bytes, five under the 255-byte name limit of common Linux file systems, so a
// temporary name built by adding more than five bytes to it would not fit; the row expects only
// the long name afterwards.
const std::string kLongName = std::string(246, 'n') + ".txt";  // 250 bytes

// Devices, pipes and standard output are written through. A regular file gets a new inode that
// keeps its owner, group and mode but not its set-id bits, and is written in place where the file
// is not its own or its folder takes no new file. A link in a sticky folder is followed only when
// it belongs to the runner or to the folder's owner.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputTargetTable,
    testing::Values(
        TargetCase{"device",
                   Runner::kSelf,
                   false,
                   "true",
                   "{cli} -o /dev/null in.txt",
                   0,
                   "/dev/null",
                   'c',
                   "",
                   {},
                   {},
                   {},
                   false,
                   {kInput},
                   ""},
        TargetCase{"pipe",
                   Runner::kSelf,
                   false,
                   "mkfifo pipe",
                   "timeout 120 cat pipe > got & " + Bounded(120, 16) +
                       "{cli} -o pipe in.txt; s=$?; wait; exit $s",
                   0,
                   "got",
                   '-',
                   "{list}",
                   {},
                   {},
                   {},
                   false,
                   {"got", kInput, "pipe"},
                   ""},
        TargetCase{"dev_stdout_into_an_appended_file",
                   Runner::kSelf,
                   false,
                   "printf 'earlier\\n' > log.txt",
                   "{cli} -o /dev/stdout in.txt >> log.txt",
                   0,
                   "log.txt",
                   '-',
                   "earlier\n{list}",
                   {},
                   {},
                   {},
                   true,
                   {kInput, "log.txt"},
                   ""},
        TargetCase{"descriptor_link_into_an_appended_file",
                   Runner::kSelf,
                   false,
                   "printf 'earlier\\n' > log.txt",
                   "{cli} -o /proc/self/fd/1 in.txt >> log.txt",
                   0,
                   "log.txt",
                   '-',
                   "earlier\n{list}",
                   {},
                   {},
                   {},
                   true,
                   {kInput, "log.txt"},
                   ""},
        TargetCase{"dev_stdout_on_a_deleted_file",
                   Runner::kSelf,
                   false,
                   "true",
                   "{ rm gone; {cli} -o /dev/stdout in.txt; } > gone",
                   0,
                   "/dev/stdout",
                   'l',
                   std::nullopt,
                   {},
                   {},
                   {},
                   false,
                   {kInput},
                   ""},
        TargetCase{"dash_is_standard_output",
                   Runner::kSelf,
                   false,
                   "true",
                   "{cli} -o - in.txt > got",
                   0,
                   "got",
                   '-',
                   "{list}",
                   {},
                   {},
                   {},
                   false,
                   {"got", kInput},
                   ""},
        TargetCase{"standard_output_appended_to_an_input",
                   Runner::kSelf,
                   false,
                   "cp in.txt l.txt",
                   kBoundedRun + "{cli} l.txt >> l.txt",
                   1,
                   "l.txt",
                   '-',
                   LongList(),
                   {},
                   {},
                   {},
                   true,
                   {kInput, "l.txt"},
                   "It is also the input file"},
        TargetCase{"dev_stdout_appended_to_an_input",
                   Runner::kSelf,
                   false,
                   "cp in.txt l.txt",
                   kBoundedRun + "{cli} -o /dev/stdout in.txt l.txt >> l.txt",
                   1,
                   "l.txt",
                   '-',
                   LongList(),
                   {},
                   {},
                   {},
                   true,
                   {kInput, "l.txt"},
                   "It is also the input file"},
        TargetCase{"output_replacing_its_input",
                   Runner::kSelf,
                   false,
                   "cp in.txt l.txt",
                   kBoundedRun + "{cli} -o l.txt l.txt",
                   0,
                   "l.txt",
                   '-',
                   "{list}",
                   {},
                   {},
                   {},
                   false,
                   {kInput, "l.txt"},
                   ""},
        TargetCase{
            "read_only_file",
            Runner::kOtherUser,
            false,
            "printf '" + kOld + "' > out.txt && chmod 444 out.txt && chown 65534:65534 out.txt",
            "{cli} -o out.txt in.txt",
            1,
            "out.txt",
            '-',
            kOld,
            kOtherUser,
            {},
            0444,
            true,
            {kInput, "out.txt"},
            "\". Permission denied."},
        TargetCase{"read_only_file_as_root",
                   Runner::kSelf,
                   true,
                   "printf '" + kOld + "' > out.txt && chmod 444 out.txt",
                   "{cli} -o out.txt in.txt",
                   0,
                   "out.txt",
                   '-',
                   "{list}",
                   0,
                   {},
                   0444,
                   false,
                   {kInput, "out.txt"},
                   ""},
        TargetCase{"other_users_file",
                   Runner::kSelf,
                   true,
                   "printf '" + kOld +
                       "' > out.txt && chown 65534:65534 out.txt && chmod 640 "
                       "out.txt",
                   "{cli} -o out.txt in.txt",
                   0,
                   "out.txt",
                   '-',
                   "{list}",
                   kOtherUser,
                   kOtherGroup,
                   0640,
                   false,
                   {kInput, "out.txt"},
                   ""},
        TargetCase{"set_id_file",
                   Runner::kSelf,
                   true,
                   "printf '" + kOld + "' > out.txt && chown 65534 out.txt && chmod 6755 out.txt",
                   "{cli} -o out.txt in.txt",
                   0,
                   "out.txt",
                   '-',
                   "{list}",
                   kOtherUser,
                   {},
                   0755,
                   false,
                   {kInput, "out.txt"},
                   ""},
        TargetCase{"writable_file_of_another_owner",
                   Runner::kOtherUser,
                   false,
                   "printf '" + kOld + "' > out.txt && chmod 666 out.txt",
                   "{cli} -o out.txt in.txt",
                   0,
                   "out.txt",
                   '-',
                   "{list}",
                   0,
                   {},
                   0666,
                   true,
                   {kInput, "out.txt"},
                   ""},
        TargetCase{"link_planted_in_a_sticky_folder",
                   Runner::kSelf,
                   true,
                   "mkdir shared && chmod 1777 shared && printf '" + kOld +
                       "' > victim.txt && ln -s ../victim.txt shared/out.txt && chown -h 65534 "
                       "shared/out.txt",
                   "{cli} -o shared/out.txt in.txt",
                   1,
                   "victim.txt",
                   '-',
                   kOld,
                   {},
                   {},
                   {},
                   true,
                   {kInput, "shared", "victim.txt"},
                   "\". Permission denied."},
        TargetCase{"link_of_the_sticky_folders_owner",
                   Runner::kSelf,
                   true,
                   "mkdir shared && chmod 1777 shared && chown 65534 shared && printf '" + kOld +
                       "' > victim.txt && ln -s ../victim.txt shared/out.txt && chown -h 65534 "
                       "shared/out.txt",
                   "{cli} -o shared/out.txt in.txt",
                   0,
                   "victim.txt",
                   '-',
                   "{list}",
                   {},
                   {},
                   {},
                   false,
                   {kInput, "shared", "victim.txt"},
                   ""},
        TargetCase{"own_link_in_a_sticky_folder",
                   Runner::kSelf,
                   false,
                   "mkdir shared && chmod 1777 shared && printf '" + kOld +
                       "' > mine.txt && ln -s ../mine.txt shared/out.txt",
                   "{cli} -o shared/out.txt in.txt",
                   0,
                   "shared/out.txt",
                   'l',
                   "{list}",
                   {},
                   {},
                   {},
                   false,
                   {kInput, "mine.txt", "shared"},
                   ""},
        TargetCase{"link_planted_as_a_folder_in_a_sticky_folder",
                   Runner::kSelf,
                   true,
                   "mkdir shared && chmod 1777 shared && ln -s .. shared/dirlink && chown -h "
                   "65534 shared/dirlink",
                   "{cli} -o shared/dirlink/out.txt in.txt",
                   1,
                   "shared",
                   'd',
                   std::nullopt,
                   {},
                   {},
                   {},
                   false,
                   {kInput, "shared"},
                   "\". Permission denied."},
        TargetCase{"own_link_leading_through_a_planted_one",
                   Runner::kSelf,
                   true,
                   "mkdir shared && chmod 1777 shared && ln -s .. shared/dirlink && chown -h "
                   "65534 shared/dirlink && ln -s shared/dirlink hop",
                   "{cli} -o hop/out.txt in.txt",
                   1,
                   "shared",
                   'd',
                   std::nullopt,
                   {},
                   {},
                   {},
                   false,
                   {"hop", kInput, "shared"},
                   "\". Permission denied."},
        TargetCase{"folder_link_of_the_sticky_folders_owner",
                   Runner::kSelf,
                   true,
                   "mkdir shared mine && chmod 1777 shared && chown 65534 shared && ln -s ../mine "
                   "shared/dirlink && chown -h 65534 shared/dirlink",
                   "{cli} -o shared/dirlink/out.txt in.txt",
                   0,
                   "mine/out.txt",
                   '-',
                   "{list}",
                   {},
                   {},
                   {},
                   false,
                   {kInput, "mine", "shared"},
                   ""},
        TargetCase{"own_folder_link_in_a_sticky_folder",
                   Runner::kSelf,
                   false,
                   "mkdir shared mine && chmod 1777 shared && ln -s ../mine shared/dirlink",
                   "{cli} -o shared/dirlink/out.txt in.txt",
                   0,
                   "mine/out.txt",
                   '-',
                   "{list}",
                   {},
                   {},
                   {},
                   false,
                   {kInput, "mine", "shared"},
                   ""},
        // ".." after a link goes up from where the link leads, as the kernel goes.
        TargetCase{"parent_after_a_folder_link",
                   Runner::kSelf,
                   false,
                   "mkdir -p a/b && ln -s a/b lnk",
                   "{cli} -o lnk/../out.txt in.txt",
                   0,
                   "a/out.txt",
                   '-',
                   "{list}",
                   {},
                   {},
                   {},
                   false,
                   {"a", kInput, "lnk"},
                   ""},
        TargetCase{"dangling_link",
                   Runner::kSelf,
                   false,
                   "ln -s made.txt out.txt",
                   "{cli} -o out.txt in.txt",
                   0,
                   "out.txt",
                   'l',
                   "{list}",
                   {},
                   {},
                   {},
                   false,
                   {kInput, "made.txt", "out.txt"},
                   ""},
        TargetCase{"long_name",
                   Runner::kSelf,
                   false,
                   "true",
                   "{cli} -o " + kLongName + " in.txt",
                   0,
                   kLongName,
                   '-',
                   "{list}",
                   {},
                   {},
                   {},
                   false,
                   {kInput, kLongName},
                   ""},
        TargetCase{"file_in_a_read_only_folder",
                   Runner::kOtherUser,
                   false,
                   "mkdir ro && printf '" + kOld +
                       "' > ro/out.txt && chown -R 65534 ro && "
                       "chmod 555 ro",
                   "{cli} -o ro/out.txt in.txt",
                   0,
                   "ro/out.txt",
                   '-',
                   "{list}",
                   kOtherUser,
                   {},
                   0644,
                   true,
                   {kInput, "ro"},
                   ""},
        TargetCase{"file_in_a_read_only_folder_and_no_room_aside",
                   Runner::kOtherUser,
                   false,
                   "mkdir ro && printf '" + kOld +
                       "' > ro/out.txt && chown -R 65534 ro && "
                       "chmod 555 ro",
                   "TMPDIR=/nonexistent {cli} -o ro/out.txt in.txt",
                   1,
                   "ro/out.txt",
                   '-',
                   kOld,
                   kOtherUser,
                   {},
                   0644,
                   true,
                   {kInput, "ro"},
                   "No such file or directory. The list was to wait in \"/nonexistent\" before "
                   "going into the file, which is unchanged."},
        TargetCase{"new_file_in_a_read_only_folder",
                   Runner::kOtherUser,
                   false,
                   "mkdir ro && chown 65534 ro && chmod 555 ro",
                   "{cli} -o ro/out.txt in.txt",
                   1,
                   "ro",
                   'd',
                   std::nullopt,
                   {},
                   {},
                   {},
                   false,
                   {kInput, "ro"},
                   "\". Permission denied."}),
    [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

// With ignored set, the child sets SIG_IGN before exec, and the run must go on to the end with the
// signal still ignored.
struct SignalCase {
  const char* name;
  int signal_number;
  bool ignored;  // by the caller, as nohup ignores SIGHUP
};

void PrintTo(const SignalCase& row, std::ostream* out) { *out << row.name; }

// Each SignalCase row becomes one test, run in its own scratch folder.
class SignalTable : public ScratchFolderTest, public testing::WithParamInterface<SignalCase> {};

// Loops over partial writes; a failing ASSERT only returns from this helper, and the test goes on.
void WriteAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    ASSERT_GT(written, 0);
    done += static_cast<std::size_t>(written);
  }
}

/// Waits until process `pid` holds a file of `folder` open: its output. A busy machine may take
/// seconds to start it; a minute is the most this waits.
bool HoldsFileIn(pid_t pid, const fs::path& folder) {
  // The trailing slash keeps a folder whose name merely begins with this one from matching.
  const std::string prefix = folder.string() + "/";
  // 6000 tries at 10 ms each make the minute.
  for (int attempt = 0; attempt < 6000; ++attempt) {
    std::error_code error;
    // The error_code forms make a process not yet started or already gone end this scan quietly
    // and try again; any open file inside the folder counts.
    for (fs::directory_iterator entry("/proc/" + std::to_string(pid) + "/fd", error), end;
         !error && entry != end; entry.increment(error)) {
      const fs::path target = fs::read_symlink(entry->path(), error);
      if (!error && target.string().rfind(prefix, 0) == 0) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The program reads the list from a pipe and gets the signal halfway through. An ignored signal
// must leave the whole list converted, and any other must leave the old contents; in both cases no
// other file may be left.
TEST_P(SignalTable, IgnoredSignalsStayIgnoredAndOthersLeaveNothingBehind) {
  const SignalCase& row = GetParam();
  const std::string list = LongList();
  // Two copies of the list: converted_twice is what out.txt must hold when an ignored signal lets
  // the run read both halves.
  WriteBytes(dir_ / "twice.txt", list + list);
  ASSERT_EQ(RunShell("{cli} --no-check twice.txt > twice.expected").status, 0);
  const std::string converted_twice = ReadBytes(dir_ / "twice.expected");
  fs::remove(dir_ / "twice.txt");
  fs::remove(dir_ / "twice.expected");
  // What any run ended by its signal must leave behind.
  WriteBytes(dir_ / "out.txt", "old contents");

  int feed[2];
  // The child keeps only the read end, so closing feed[1] here gives it end of input.
  ASSERT_EQ(::pipe(feed), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(feed[0], STDIN_FILENO);
    ::close(feed[0]);
    ::close(feed[1]);
    // Keeps the program's messages out of the test's output.
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDERR_FILENO);
    // SIG_IGN survives exec, so the program starts with the signal ignored, as under nohup.
    if (row.ignored) ::signal(row.signal_number, SIG_IGN);
    if (::chdir(dir_.c_str()) == 0) {
      ::execl(EMOCONV_CLI_PATH, "emoconv-cli", "--no-check", "-o", "out.txt", "-", nullptr);
    }
    ::_exit(127);
  }
  ::close(feed[0]);
  // Half the input: the list is being written, in several blocks, when the signal comes.
  WriteAll(feed[1], list);
  // Signalling only once the output is open makes the signal land while the list is being written,
  // not before.
  EXPECT_TRUE(HoldsFileIn(pid, dir_));
  ::kill(pid, row.signal_number);
  // The second half reaches only a run that is still alive.
  if (row.ignored) WriteAll(feed[1], list);
  ::close(feed[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);

  if (row.ignored) {
    // Ignored: a normal exit with status 0, and both halves in the file.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(ReadBytes(dir_ / "out.txt") == converted_twice);
  } else {
    // WIFSIGNALED means the signal itself ended the process, rather than an exit with a status.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.signal_number) << status;
    EXPECT_EQ(ReadBytes(dir_ / "out.txt"), "old contents");
  }
  // Holds for every row, SIGKILL included: nothing beside out.txt.
  EXPECT_EQ(FolderListing(), std::vector<std::string>{"out.txt"});
}

// SIGKILL cannot be caught, SIGUSR1 and SIGALRM are not among the caught signals, and SIGHUP and
// SIGINT are tested only ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignalTable,
    testing::Values(SignalCase{"kill", SIGKILL, false}, SignalCase{"term", SIGTERM, false},
                    SignalCase{"user1", SIGUSR1, false}, SignalCase{"alarm", SIGALRM, false},
                    SignalCase{"hang_up_ignored", SIGHUP, true},
                    SignalCase{"interrupt_ignored", SIGINT, true}),
    [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

/// The signals that process `pid` catches, as /proc tells: bit n - 1 for signal n.
std::uint64_t CaughtSignals(pid_t pid) {
  // The SigCgt line of /proc/<pid>/status is a hexadecimal mask of the caught signals.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // substr(7) skips "SigCgt:"; stoull skips the blank before the digits and reads them in base
    // 16.
    if (line.rfind("SigCgt:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
  }
  // 0 when the process or the line is gone; the caller then tries again.
  return 0;
}

// SIGHUP (1) sets bit 0; SIGTERM (15) sets bit 14, 0x4000.
std::uint64_t SignalBits(std::initializer_list<int> signals) {
  std::uint64_t bits = 0;
  for (const int number : signals) bits |= std::uint64_t{1} << (number - 1);
  return bits;
}

// Only the signals by which a user or a limit ends a run get a handler, which removes a
// temporary file: no fault signal, no real-time signal, nothing else.
using CliSignalsTest = ScratchFolderTest;

// The child reads from a pipe that stays open, so the program stays blocked on its input while
// /proc is read; closing the pipe then lets it end.
TEST_F(CliSignalsTest, CatchesOnlyTheTerminationSignals) {
  const std::uint64_t expected =
      SignalBits({SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGXCPU, SIGXFSZ});
  int feed[2];
  ASSERT_EQ(::pipe(feed), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(feed[0], STDIN_FILENO);
    ::close(feed[0]);
    ::close(feed[1]);
    // The sanitizers' own fault handlers are none of the program's.
    std::string sanitizer = "handle_segv=0:handle_sigbus=0:handle_sigfpe=0";
    // Options already set for the sanitizer are kept, after these.
    if (const char* earlier = std::getenv("ASAN_OPTIONS")) sanitizer += std::string(":") + earlier;
    ::setenv("ASAN_OPTIONS", sanitizer.c_str(), 1);
    if (::chdir(dir_.c_str()) == 0) {
      ::execl(EMOCONV_CLI_PATH, "emoconv-cli", "--no-check", "-o", "out.txt", "-", nullptr);
    }
    ::_exit(127);
  }
  ::close(feed[0]);
  // The program reads its standard input, which stays open: wait until it has started.
  const fs::path program = fs::canonical(EMOCONV_CLI_PATH);
  // Read only once /proc/<pid>/exe is the program, since before exec the child is still a copy of
  // the test process, with its handlers.
  std::uint64_t caught = 0;
  // At most 500 tries of 10 ms, five seconds; the loop stops as soon as the mask matches, and
  // otherwise the last mask read is reported.
  for (int attempt = 0; attempt < 500 && caught != expected; ++attempt) {
    std::error_code error;
    // canonical resolves links in the build path, as the /proc link is resolved, so the two
    // compare equal.
    if (fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error) == program) {
      caught = CaughtSignals(pid);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::close(feed[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // Printed in hexadecimal so that a stray bit can be matched to its signal.
  EXPECT_EQ(caught, expected) << std::hex << caught;
}

}  // namespace
