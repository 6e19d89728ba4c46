// SPDX-License-Identifier: MIT
// The one reader of regular files: whole within its limit or refused, never cut short, never
// waiting on a FIFO, never through a link unless asked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "fileio/regular_file.h"
#include "fileio/unique_fd.h"
#include "scratch_folder.h"

namespace emoconv::fileio {
namespace {

namespace fs = std::filesystem;
using Result = RegularFileRead::Result;

// One row of the read table: what to make in the scratch folder, what to ask for and what the
// result must hold. Rows list their fields in order and leave the rest at these defaults: path
// "f", a limit of 8 bytes, a final link refused, no head of a larger file, and a plain read with
// no type and no error.
struct ReadCase {
  const char* name;
  std::function<void(const fs::path&)> make;  ///< makes "f" (and what it needs) in the folder
  std::string path = "f";
  std::size_t limit = 8;
  LastLink last_link = LastLink::kRefuse;
  // How many leading bytes the reader still hands back when the file is over the limit: 0 gives
  // none ("one_byte_over_the_limit" expects ""), 3 gives "123" of "123456789".
  std::size_t head_of_larger = 0;
  Result result = Result::kRead;
  std::string bytes;
  // The file type bits (S_IF...) the result must report for something that is not a regular file;
  // 0 where the read succeeds or nothing is there.
  mode_t type = 0;
  // The errno the result must carry, such as ENOENT for a missing name or ELOOP for a refused
  // final link; 0 otherwise.
  int error = 0;
};

void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }

// Writes a file of the given bytes, under a short name that keeps the table rows on few lines.
void File(const fs::path& path, const std::string& bytes) { scratch::WriteBytes(path, bytes); }

class RegularFileTable : public scratch::ScratchFolderTest,
                         public testing::WithParamInterface<ReadCase> {};

TEST_P(RegularFileTable, ReadsWholeOrSaysWhyNot) {
  const ReadCase& row = GetParam();
  row.make(dir_);
  // The scratch folder is opened with O_PATH only as the base that the row's relative path is
  // looked up from.
  const UniqueFd folder(::open(dir_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  // A read that waits (a FIFO opened for reading) ends the test program instead of hanging.
  ::alarm(10);
  const RegularFileRead read =
      ReadRegularFile(folder.get(), row.path, row.limit, row.last_link, row.head_of_larger);
  ::alarm(0);
  // All four fields are compared, so a row also checks those it leaves at their defaults: a plain
  // read must report type 0 and error 0.
  EXPECT_EQ(read.result, row.result);
  EXPECT_EQ(read.bytes, row.bytes);
  EXPECT_EQ(read.type, row.type);
  EXPECT_EQ(read.error, row.error);
}

const auto
    kCases =
        testing::Values(ReadCase{"regular", [](const fs::path& d) { File(d / "f", "abc"); }, "f", 8,
                                 LastLink::kRefuse, 0, Result::kRead, "abc"},
                        ReadCase{"empty", [](const fs::path& d) { File(d / "f", ""); }, "f", 8,
                                 LastLink::kRefuse, 0, Result::kRead, ""},
                        ReadCase{"exactly_at_the_limit",
                                 [](const fs::path& d) { File(d / "f", "12345678"); }, "f", 8,
                                 LastLink::kRefuse, 0, Result::kRead, "12345678"},
                        ReadCase{"one_byte_over_the_limit",
                                 [](const fs::path& d) { File(d / "f", "123456789"); }, "f", 8,
                                 LastLink::kRefuse, 0, Result::kTooLarge, ""},
                        ReadCase{"over_the_limit_with_its_head",
                                 [](const fs::path& d) { File(d / "f", "123456789"); }, "f", 8,
                                 LastLink::kRefuse, 3, Result::kTooLarge, "123"},
                        ReadCase{"missing", [](const fs::path&) {}, "f", 8, LastLink::kRefuse, 0,
                                 Result::kMissing, "", 0, ENOENT},
                        ReadCase{"a_file_on_the_way",
                                 [](const fs::path& d) { File(d / "f", "abc"); }, "f/g", 8,
                                 LastLink::kRefuse, 0, Result::kMissing, "", 0, ENOTDIR},
                        ReadCase{"link_refused",
                                 [](const fs::path& d) {
                                   // "secret" fits the 8-byte limit, so the empty expected bytes
                                   // show that nothing of the target is read when the link is
                                   // refused.
                                   File(d / "target", "secret");
                                   fs::create_symlink("target", d / "f");
                                 },
                                 "f", 8, LastLink::kRefuse, 0, Result::kNotRegular, "", S_IFLNK,
                                 ELOOP},
                        ReadCase{
                            "link_followed",
                            [](const fs::path& d) {
                              File(d / "target", "mine");
                              fs::create_symlink("target", d / "f");
                            },
                            "f", 8, LastLink::kFollow, 0, Result::kRead, "mine"},
                        ReadCase{"dangling_link_followed",
                                 [](const fs::path& d) { fs::create_symlink("nothing", d / "f"); },
                                 "f", 8, LastLink::kFollow, 0, Result::kMissing, "", 0, ENOENT},
                        ReadCase{
                            "link_to_a_device_followed",
                            [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "f"); },
                            "f", 8, LastLink::kFollow, 0, Result::kNotRegular, "", S_IFCHR},
                        ReadCase{"fifo_never_waited_on",
                                 [](const fs::path&
                                        d) { ASSERT_EQ(::mkfifo((d / "f").c_str(), 0600), 0); },
                                 "f", 8, LastLink::kRefuse, 0, Result::kNotRegular, "", S_IFIFO},
                        ReadCase{"folder", [](const fs::path& d) { fs::create_directory(d / "f"); },
                                 "f", 8, LastLink::kRefuse, 0, Result::kNotRegular, "", S_IFDIR});

INSTANTIATE_TEST_SUITE_P(Cases, RegularFileTable, kCases,
                         [](const testing::TestParamInfo<ReadCase>& info) {
                           return std::string(info.param.name);
                         });

// A file of /proc claims no size and holds more: what the reader does with a file that grows
// past its limit while it is read. It is refused, never cut at the limit.
TEST(RegularFile, AFileLargerThanItClaimedIsRefusedNotCut) {
  // The status file holds far more than 16 bytes even though it claims no size, so the reader must
  // notice the extra bytes coming in and refuse the file rather than keep the first 16.
  const RegularFileRead small = ReadRegularFile(AT_FDCWD, "/proc/self/status", 16);
  EXPECT_EQ(small.result, Result::kTooLarge);
  // A 1 MiB limit is ample for this file; finding the "\nPid:" line shows the contents themselves
  // came through, not only a success code.
  const RegularFileRead whole = ReadRegularFile(AT_FDCWD, "/proc/self/status", 1 << 20);
  EXPECT_EQ(whole.result, Result::kRead);
  EXPECT_NE(whole.bytes.find("\nPid:"), std::string::npos);
}

class RegularFileHead : public scratch::ScratchFolderTest {};

TEST_F(RegularFileHead, GivesTheFirstBytesOfAFileOfAnySize) {
  scratch::WriteBytes(dir_ / "long", std::string(10000, 'x') + "end");
  scratch::WriteBytes(dir_ / "short", "ab");
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const auto head = [this](const char* name) {
    // Asks for the first 4096 bytes: the 10003-byte file gives exactly 4096 'x' with result kRead
    // rather than being refused, and "ab" comes back whole.
    return ReadRegularFileHead(AT_FDCWD, (dir_ / name).string(), 4096);
  };
  EXPECT_EQ(head("long").result, Result::kRead);
  EXPECT_EQ(head("long").bytes, std::string(4096, 'x'));
  EXPECT_EQ(head("short").bytes, "ab");
  ::alarm(10);
  // The alarm ends the program if looking at the FIFO blocks instead of refusing it as not
  // regular.
  EXPECT_EQ(head("fifo").result, Result::kNotRegular);
  ::alarm(0);
}

}  // namespace
}  // namespace emoconv::fileio
