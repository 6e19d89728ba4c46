// SPDX-License-Identifier: MIT
// Which folder emoconv-cli looks a list's image files up in: the folder that holds the list
// file, however the list was named; none for a list read from a pipe or standard input, which
// it says once. Rows that need another user run only as root.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "cli/folder_listing.h"
#include "fileio/output_file.h"
#include "scratch_folder.h"

namespace {

using namespace emoconv::scratch;

// Names a.gif, which lies beside it, and b.gif, which does not.
const std::string kList = "\"x\",\"a.gif\"\r\n\"y\",\"b.gif\"\r\n";
const std::string kNotInAFolder = ": image files not checked: the list is not a file in a folder\n";

struct FolderCase {
  const char* name;
  bool needs_root;      // runs emoconv-cli as another user
  std::string command;  // in the scratch folder, which holds l.txt and a.gif; {cli} is
                        // emoconv-cli; standard output goes to the file "report"
  int status;
  std::string report;
  std::string message;  // all of standard error
};

void PrintTo(const FolderCase& row, std::ostream* out) { *out << row.name; }

class ListFolderTable : public ScratchFolderTest, public testing::WithParamInterface<FolderCase> {
 protected:
  // Another user cannot run the binary from the build folder, which may be private: it runs a
  // copy.
  void SetUp() override {
    ScratchFolderTest::SetUp();
    fs::copy_file(EMOCONV_EXAMPLES_DIR "/serce.gif", dir_ / "a.gif");
    WriteBytes(dir_ / "l.txt", kList);
  }
};

TEST_P(ListFolderTable, LooksImagesUpWhereTheListLies) {
  const FolderCase& row = GetParam();
  std::string cli = "timeout -k 5 60 " EMOCONV_CLI_PATH;
  if (row.needs_root) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs another user: runs as root only";
    fs::permissions(dir_, fs::perms(0755));
    fs::copy_file(EMOCONV_CLI_PATH, dir_ / "emoconv-cli");
    cli = "timeout -k 5 60 setpriv --reuid=65534 --regid=65534 --clear-groups -- ./emoconv-cli";
  }
  const ShellResult result = RunShell("ulimit -f 32768 && { " + row.command + "; } > report", cli);
  EXPECT_EQ(ReadBytes(dir_ / "report"), row.report);
  EXPECT_EQ(result.err, row.message);
  EXPECT_EQ(result.status, row.status) << result.err;
}

// Folders nested deeper than a path may be long (4,096 bytes), made and entered one at a time;
// bash's cd goes on by the relative name where dash's stops.
const std::string kDeepFolder = "top=$PWD && for i in $(seq 25); do mkdir " +
                                std::string(200, 'd') + " && cd " + std::string(200, 'd') +
                                " || exit 1; done && cp $top/l.txt $top/a.gif . && ";

INSTANTIATE_TEST_SUITE_P(
    Cases, ListFolderTable,
    testing::Values(
        FolderCase{"list_in_its_folder", false, "{cli} --check l.txt", 3,
                   "l.txt:2: image file \"b.gif\" is not in the list's folder\n1 finding.\n", ""},
        FolderCase{"dev_stdin_of_a_file", false, "{cli} --check /dev/stdin < l.txt", 3,
                   "/dev/stdin:2: image file \"b.gif\" is not in the list's folder\n1 finding.\n",
                   ""},
        FolderCase{"link_to_a_list_in_another_folder", false,
                   "mkdir sub && ln -s ../l.txt sub/link.txt && {cli} --check sub/link.txt", 3,
                   "sub/link.txt:2: image file \"b.gif\" is not in the list's folder\n"
                   "1 finding.\n",
                   ""},
        FolderCase{"process_substitution", false, "bash -c '{cli} --check <(cat l.txt)'", 0,
                   "No doubtful lines.\n", "emoconv-cli: /dev/fd/63" + kNotInAFolder},
        FolderCase{"standard_input_from_a_pipe", false, "cat l.txt | {cli} --check", 0,
                   "No doubtful lines.\n", "emoconv-cli: (standard input)" + kNotInAFolder},
        FolderCase{"standard_input_from_a_file", false, "{cli} --check - < l.txt", 0,
                   "No doubtful lines.\n", "emoconv-cli: (standard input)" + kNotInAFolder},
        FolderCase{"said_once_for_several_lists", false,
                   "mkfifo p && { printf '\"v\",\"a.gif\"' > p & } && "
                   "printf '\"w\",\"a.gif\"' | {cli} --check - p l.txt",
                   3, "l.txt:2: image file \"b.gif\" is not in the list's folder\n1 finding.\n",
                   "emoconv-cli: (standard input) and 1 other list: image files not checked: the "
                   "lists are not files in a folder\n"},
        FolderCase{"conversion_says_it_too", false, "cat l.txt | {cli}", 0,
                   "-1\r\nx\r\na.gif\r\n-1\r\ny\r\nb.gif\r\n",
                   "2 emotikon, bl\xC4\x99"
                   "dy: 0\nemoconv-cli: (standard input)" +
                       kNotInAFolder},
        FolderCase{"folder_longer_than_a_path_may_be", false,
                   "bash -c '" + kDeepFolder + "{cli} --check l.txt; s=$?; cd $top && rm -rf " +
                       std::string(200, 'd') + " && exit $s'",
                   3, "l.txt:2: image file \"b.gif\" is not in the list's folder\n1 finding.\n",
                   ""},
        FolderCase{"image_named_in_the_lists_own_code_page", false,
                   "printf '\"z\",\"j\\352zyk.gif\"\\r\\n' >> l.txt && cp a.gif 'j\xEAzyk.gif' && "
                   "{cli} --check l.txt",
                   3, "l.txt:2: image file \"b.gif\" is not in the list's folder\n1 finding.\n",
                   ""},
        FolderCase{"folder_searched_but_not_listed", true,
                   "mkdir s && cp l.txt a.gif s && printf '\"z\",\"A.GIF\"\\r\\n' >> s/l.txt && "
                   "chmod 711 s && {cli} --check s/l.txt",
                   3,
                   "s/l.txt:2: image file \"b.gif\" is not in the list's folder\n"
                   "s/l.txt:3: image file \"A.GIF\" is not in the list's folder\n2 findings.\n",
                   ""}),
    [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

class ImageFoldersTest : public ScratchFolderTest {
 protected:
  /// The identity of the file at `path`, as the list's input knows it.
  static std::optional<emoconv::fileio::FileIdentity> IdentityOf(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const std::optional<emoconv::fileio::FileIdentity> identity = emoconv::fileio::IdentityOf(fd);
    ::close(fd);
    return identity;
  }
};

TEST_F(ImageFoldersTest, ListsAFolderOnceForAllItsLists) {
  fs::create_directory(dir_ / "other");
  for (const char* name : {"a.txt", "b.txt", "other/a.txt"}) WriteBytes(dir_ / name, kList);
  fs::create_symlink("../a.txt", dir_ / "other/link.txt");
  emoconv::cli::ImageFolders folders;
  const auto of = [&](const fs::path& path) { return folders.Of(path, IdentityOf(path)); };
  const emoconv::ImageFolder* first = of(dir_ / "a.txt");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(of(dir_ / "b.txt"), first);
  EXPECT_EQ(of(dir_ / "other/link.txt"), first);  // the folder the list lies in
  EXPECT_NE(of(dir_ / "other/a.txt"), first);
  EXPECT_EQ(folders.Of("-", IdentityOf(dir_ / "a.txt")), nullptr);
  EXPECT_EQ(folders.Of((dir_ / "a.txt").string(), std::nullopt), nullptr);
  // A path that no longer leads to the file that was opened.
  EXPECT_EQ(folders.Of((dir_ / "b.txt").string(), IdentityOf(dir_ / "a.txt")), nullptr);
}

}  // namespace
