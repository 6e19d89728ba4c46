// SPDX-License-Identifier: MIT
// Opens picture files made here, as the check of both programs does, and inspects pictures held
// in memory, as the pack readers do.
#include "imaging/picture_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "imaging/picture_bytes.h"
#include "imaging/picture_limits.h"
#include "scratch_folder.h"
#include "tests/sample_pictures.h"

namespace emoconv::imaging {
namespace {

using namespace emoconv::samples;
using scratch::WriteBytes;
using scratch::fs::path;
namespace fs = std::filesystem;

/// Makes a file of the given bytes.
std::function<void(const path&)> Bytes(std::string bytes) {
  return [bytes](const path& p) { WriteBytes(p, bytes); };
}

/// Makes a sparse file of `size` bytes that begins with `start`.
std::function<void(const path&)> Sparse(std::string start, std::uintmax_t size) {
  return [start, size](const path& p) {
    WriteBytes(p, start);
    fs::resize_file(p, size);
  };
}

std::string CutShort(std::string bytes, std::size_t keep) { return bytes.substr(0, keep); }

/// An interlaced RGBA PNG of 16 bits a sample: the most bytes a pixel, seven passes.
PngLook DeepestPng() {
  PngLook look;
  look.interlaced = true;
  look.alpha = true;
  look.sixteen_bits = true;
  return look;
}

struct ImageFixture {
  const char* name;  // the file's name: the test names its rows by it
  std::function<void(const path&)> make;
  ImageFile::State state;
  std::optional<FindingKind> finding;
  std::string format;     // found in the file's first bytes
  std::size_t width = 3;  // of a picture
  std::size_t height = 2;
};

void PrintTo(const ImageFixture& row, std::ostream* out) { *out << row.name; }

class ImageFixtureTable : public scratch::ScratchFolderTest,
                          public testing::WithParamInterface<ImageFixture> {};

TEST_P(ImageFixtureTable, GivesItsVerdict) {
  const ImageFixture& row = GetParam();
  row.make(dir_ / row.name);
  PictureFolderInspector inspector(dir_.string());
  const ImageFile file = inspector.Inspect(row.name);
  EXPECT_EQ(file.state, row.state);
  EXPECT_EQ(FindingOfImage(row.name, file), row.finding);
  EXPECT_EQ(file.format, row.format);
  if (file.state == ImageFile::State::kPicture && IsEmoticonFormat(file.format)) {
    EXPECT_EQ(file.width, row.width);
    EXPECT_EQ(file.height, row.height);
  }
  if (file.state == ImageFile::State::kUnreadable) {
    EXPECT_FALSE(file.reason.empty());
  }
}

using State = ImageFile::State;
constexpr std::uintmax_t kGigabyte = std::uintmax_t{1} << 30;

INSTANTIATE_TEST_SUITE_P(
    Files, ImageFixtureTable,
    testing::Values(
        // Whole pictures of every format that is decoded.
        ImageFixture{"good.png", Bytes(PngPicture(3, 2)), State::kPicture, std::nullopt, "png"},
        ImageFixture{"rgba16_interlaced.png", Bytes(PngPicture(3, 2, DeepestPng())),
                     State::kPicture, std::nullopt, "png"},
        ImageFixture{"interlaced.png", Bytes(PngPicture(3, 2, true)), State::kPicture, std::nullopt,
                     "png"},
        ImageFixture{"good.gif", Bytes(GifPicture(3, 2)), State::kPicture, std::nullopt, "gif"},
        ImageFixture{"animated.gif", Bytes(GifPicture(3, 2, 4)), State::kPicture, std::nullopt,
                     "gif"},
        ImageFixture{"good.JPG", Bytes(JpegPicture(3, 2)), State::kPicture, std::nullopt, "jpeg"},
        ImageFixture{"progressive.jpeg", Bytes(JpegPicture(3, 2, true)), State::kPicture,
                     std::nullopt, "jpeg"},
        ImageFixture{"good.bmp", Bytes(BmpPicture(3, 2)), State::kPicture, std::nullopt, "bmp"},
        ImageFixture{"top_down.bmp", Bytes(BmpPicture(3, 2, true)), State::kPicture, std::nullopt,
                     "bmp"},
        ImageFixture{"runs.bmp",
                     Bytes(Rle8BmpPicture(3, 2, std::string("\3\1\0\0\2\0\1\1\0\1", 10))),
                     State::kPicture, std::nullopt, "bmp"},
        // Named by another format's extension, or in a format programs do not show.
        ImageFixture{"png_named.gif", Bytes(PngPicture(3, 2)), State::kPicture,
                     FindingKind::kPictureNamedAsOtherFormat, "png"},
        ImageFixture{"gif_named.png", Bytes(GifPicture(3, 2)), State::kPicture,
                     FindingKind::kPictureNamedAsOtherFormat, "gif"},
        ImageFixture{"portable_pixmap.gif", Bytes("P6\n3 2\n255\n" + std::string(18, 'x')),
                     State::kPicture, FindingKind::kUnusualPictureFormat, "ppm"},
        ImageFixture{"pixmap.xpm", Bytes("/* XPM */\nstatic char *x[] = {\n"), State::kPicture,
                     FindingKind::kUnusualPictureFormat, "xpm"},
        // Cut short after the header, or with pixel data that does not decode.
        ImageFixture{"cut_short.png", Bytes(CutShort(PngPicture(3, 2), 8 + 25 + 10)),
                     State::kDamaged, FindingKind::kDamagedPicture, "png"},
        // A chunk that claims a gigabyte in a file of a few bytes: never allocated, damaged.
        ImageFixture{"chunk_claims_a_gigabyte.png",
                     Bytes(PngPicture(3, 2).substr(0, 33) + std::string("\x3c\xea\x0c\x25tEXt", 8) +
                           "date:create"),
                     State::kDamaged, FindingKind::kDamagedPicture, "png"},
        ImageFixture{"signature_only.png", Bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)),
                     State::kDamaged, FindingKind::kDamagedPicture, "png"},
        ImageFixture{"cut_short.gif", Bytes(CutShort(GifPicture(3, 2), 13 + 12 + 10 + 3)),
                     State::kDamaged, FindingKind::kDamagedPicture, "gif"},
        // Cut in the third frame's pixels: after the graphic control block, the descriptor
        // and the code size.
        ImageFixture{
            "cut_short_animated.gif",
            Bytes(CutShort(GifPicture(3, 2, 4), GifPicture(3, 2, 2).size() - 1 + 8 + 10 + 2)),
            State::kDamaged, FindingKind::kDamagedPicture, "gif"},
        ImageFixture{"cut_short.jpg",
                     Bytes(CutShort(JpegPicture(16, 16), JpegPicture(16, 16).size() - 40)),
                     State::kDamaged, FindingKind::kDamagedPicture, "jpeg"},
        ImageFixture{"cut_short.bmp", Bytes(CutShort(BmpPicture(3, 2), 14 + 40 + 4)),
                     State::kDamaged, FindingKind::kDamagedPicture, "bmp"},
        ImageFixture{"runs_cut_short.bmp", Bytes(Rle8BmpPicture(3, 2, std::string("\3\1\0\0", 4))),
                     State::kDamaged, FindingKind::kDamagedPicture, "bmp"},
        ImageFixture{"runs_beyond_the_row.bmp",
                     Bytes(Rle8BmpPicture(3, 2, std::string("\5\1\0\0\3\0\0\1", 8))),
                     State::kDamaged, FindingKind::kDamagedPicture, "bmp"},
        ImageFixture{"garbage_pixels.png", Bytes(WithGarbageImageData(PngPicture(3, 2))),
                     State::kDamaged, FindingKind::kDamagedPicture, "png"},
        ImageFixture{"garbage_pixels.gif", Bytes(WithGarbageGifPixels(GifPicture(3, 2))),
                     State::kDamaged, FindingKind::kDamagedPicture, "gif"},
        ImageFixture{"garbage_pixels.jpg", Bytes(WithGarbageJpegScan(JpegPicture(16, 16))),
                     State::kDamaged, FindingKind::kDamagedPicture, "jpeg"},
        // Too large: in bytes (sparse files that would take minutes and gigabytes if read),
        // or in pixels by its header.
        ImageFixture{"sparse_xpm.gif", Sparse("/* XPM */\n\"", kGigabyte), State::kTooLarge,
                     FindingKind::kPictureTooLarge, "xpm"},
        ImageFixture{"sparse.jpg", Sparse("\xFF\xD8", 1024 * kGigabyte), State::kTooLarge,
                     FindingKind::kPictureTooLarge, "jpeg"},
        ImageFixture{"just_too_large.png", Sparse(PngPicture(3, 2), kLargestPictureFile + 1),
                     State::kTooLarge, FindingKind::kPictureTooLarge, "png"},
        ImageFixture{"large_text.gif", Sparse("GIF is a format\n", 32 << 20), State::kNotAPicture,
                     FindingKind::kNotAPicture, ""},
        ImageFixture{"many_pixels.png", Bytes(PngHeaderOnly(4097, 4096)), State::kTooLarge,
                     FindingKind::kPictureTooLarge, "png"},
        // No picture at all, or no file to read.
        ImageFixture{"empty.gif", Bytes(""), State::kEmpty, FindingKind::kEmptyImageFile, ""},
        ImageFixture{"text.gif", Bytes("GIF is a format\n"), State::kNotAPicture,
                     FindingKind::kNotAPicture, ""},
        ImageFixture{"riff_only.gif", Bytes("RIFF"), State::kNotAPicture, FindingKind::kNotAPicture,
                     ""},
        ImageFixture{"folder.gif", [](const path& p) { fs::create_directory(p); },
                     State::kUnreadable, FindingKind::kUnreadableImage, ""},
        ImageFixture{"device.gif", [](const path& p) { fs::create_symlink("/dev/zero", p); },
                     State::kUnreadable, FindingKind::kUnreadableImage, ""},
        ImageFixture{"fifo.gif", [](const path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                     State::kUnreadable, FindingKind::kUnreadableImage, ""},
        ImageFixture{"dangling.gif", [](const path& p) { fs::create_symlink("nothing.gif", p); },
                     State::kUnreadable, FindingKind::kUnreadableImage, ""}),
    [](const testing::TestParamInfo<ImageFixture>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (c == '.') c = '_';
      }
      return name;
    });

TEST(PictureBytes, PicturesInMemoryGetTheVerdictsOfFiles) {
  EXPECT_EQ(InspectPictureBytes(GifPicture(5, 4, 3)).state, ImageFile::State::kPicture);
  EXPECT_EQ(InspectPictureBytes(GifPicture(5, 4, 3)).width, 5u);
  EXPECT_EQ(InspectPictureBytes("").state, ImageFile::State::kEmpty);
  EXPECT_EQ(InspectPictureBytes(WithGarbageImageData(PngPicture(3, 2))).state,
            ImageFile::State::kDamaged);
  std::string large = PngPicture(3, 2);
  large.resize(kLargestPictureFile + 1);
  EXPECT_EQ(InspectPictureBytes(large).state, ImageFile::State::kTooLarge);
}

TEST(PictureBytes, LibraryMessagesNeverReachTheTerminal) {
  // libpng warns about a bad profile by the profile's name: here, a terminal's command.
  const std::string png = PngWithProfileName("\x1b]0;PWNED\x07");
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  const ImageFile file = InspectPictureBytes(png);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(file.state, ImageFile::State::kPicture);
}

TEST(PictureFile, NamesInTheListsCodePageFindTheirFiles) {
  // "j\xEAzyk.gif" is "język.gif" in Windows-1250.
  const ImageFile file = PictureFolderInspector(EMOCONV_EXAMPLES_DIR).Inspect("j\xEAzyk.gif");
  EXPECT_EQ(file.state, ImageFile::State::kPicture);
  EXPECT_EQ(file.width, 16u);
}

TEST(PictureFile, NamesReachNoOtherFolder) {
  const ImageFile file = PictureFolderInspector("/usr").Inspect("../etc/passwd");
  EXPECT_EQ(file.state, ImageFile::State::kUnreadable);
}

class PictureFolder : public scratch::ScratchFolderTest {};

// The folder is opened once: the pictures are found relative to it, however long its path is
// and whether or not it may be listed.
TEST_F(PictureFolder, LongPathsAndUnlistableFoldersWork) {
  // 25 levels of 200 bytes: the whole path is too long for one call, so it is made, and
  // removed, one level at a time.
  const std::string level(200, 'd');
  int parent = -1;
  int at = ::open(dir_.c_str(), O_PATH | O_DIRECTORY);
  for (int depth = 0; depth < 25; ++depth) {
    ASSERT_EQ(::mkdirat(at, level.c_str(), 0700), 0);
    if (parent >= 0) ::close(parent);
    parent = at;
    at = ::openat(parent, level.c_str(), O_PATH | O_DIRECTORY);
  }
  const std::string png = PngPicture(3, 2);
  const int file = ::openat(at, "deep.png", O_WRONLY | O_CREAT, 0600);
  ASSERT_EQ(::write(file, png.data(), png.size()), static_cast<ssize_t>(png.size()));
  ::close(file);
  ASSERT_EQ(::fchmodat(parent, level.c_str(), 0100, 0), 0);  // searchable, not listable
  const ImageFile found = PictureFolderInspector(fileio::UniqueFd(at)).Inspect("deep.png");
  EXPECT_EQ(found.state, ImageFile::State::kPicture);
  EXPECT_EQ(found.width, 3u);
  EXPECT_EQ(::fchmodat(parent, level.c_str(), 0700, 0), 0);
  ::close(parent);
  EXPECT_EQ(std::system(("rm -rf " + scratch::ShellQuoted((dir_ / level).string())).c_str()), 0);
}

TEST(PictureFile, AFolderThatCannotBeOpenedMakesEveryPictureUnreadable) {
  const ImageFile file = PictureFolderInspector("/nonexistent/folder").Inspect("a.gif");
  EXPECT_EQ(file.state, ImageFile::State::kUnreadable);
  EXPECT_EQ(file.reason, "No such file or directory");
}

}  // namespace
}  // namespace emoconv::imaging
