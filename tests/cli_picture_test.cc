// SPDX-License-Identifier: MIT
// Runs the built emoconv-cli on lists that name hostile pictures, as a pack from strangers may.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "scratch_folder.h"
#include "tests/sample_pictures.h"

namespace {

using namespace emoconv::scratch;

class CliPictureTest : public ScratchFolderTest {};

// A sparse file would be read for minutes, a FIFO waited on forever, and libpng would print a
// profile's name (here a terminal's command) raw: each is answered at once, and only the
// program's own report is printed.
TEST_F(CliPictureTest, HostilePicturesAreAnsweredAtOnceAndQuietly) {
  WriteBytes(dir_ / "x.gif", "/* XPM */\n\"");
  fs::resize_file(dir_ / "x.gif", std::uintmax_t{1} << 30);
  WriteBytes(dir_ / "j.jpg", "\xFF\xD8");
  fs::resize_file(dir_ / "j.jpg", std::uintmax_t{1} << 40);
  WriteBytes(dir_ / "pwned.png", emoconv::samples::PngWithProfileName("\x1b]0;PWNED\x07"));
  ASSERT_EQ(::mkfifo((dir_ / "fifo.gif").c_str(), 0600), 0);
  WriteBytes(dir_ / "list.txt",
             "\"a\",\"x.gif\"\r\n\"b\",\"j.jpg\"\r\n\"c\",\"pwned.png\"\r\n\"d\",\"fifo.gif\"\r\n");
  const ShellResult result =
      RunShell("ulimit -f 1000 && timeout 20 {cli} --check list.txt > report.txt");
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err, "");
  const std::string too_large =
      " picture too large for an emoticon (more than 16 MiB, or more pixels than 4096 x 4096), so "
      "it is not checked further\n";
  EXPECT_EQ(ReadBytes(dir_ / "report.txt"),
            "list.txt:1: image file \"x.gif\" is a XPM" + too_large +
                "list.txt:2: image file \"j.jpg\" is a JPEG" + too_large +
                "list.txt:4: image file \"fifo.gif\" cannot be read: it is not a regular file\n"
                "3 findings.\n");
}

}  // namespace
