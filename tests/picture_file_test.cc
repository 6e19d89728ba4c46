// SPDX-License-Identifier: MIT
// Opens image files made here with Qt's picture readers, as the check of both programs does.
#include "imaging/picture_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "scratch_folder.h"

namespace emoconv::imaging {
namespace {

namespace fs = std::filesystem;

QString Path(const fs::path& path) { return QString::fromStdString(path.string()); }

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

/// A 3 × 2 picture saved in `format` at `path`, whatever its name says.
void SavePicture(const fs::path& path, const char* format) {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(Path(path), format)) << path;
}

struct ImageFixture {
  const char* name;  // the file's name: the test names its rows by it
  std::function<void(const fs::path&)> make;
  std::optional<FindingKind> finding;
  std::string format;     // found in the file's first bytes
  std::size_t width = 3;  // of a picture
  std::size_t height = 2;
};

void PrintTo(const ImageFixture& row, std::ostream* out) { *out << row.name; }

class ImageFixtureTable : public scratch::ScratchFolderTest,
                          public testing::WithParamInterface<ImageFixture> {};

TEST_P(ImageFixtureTable, GivesItsFinding) {
  const ImageFixture& row = GetParam();
  row.make(dir_ / row.name);
  PictureFolderInspector inspector(Path(dir_));
  const ImageFile file = inspector.Inspect(row.name);
  EXPECT_EQ(FindingOfImage(row.name, file), row.finding);
  EXPECT_EQ(file.format, row.format);
  if (file.state == ImageFile::State::kPicture) {
    EXPECT_EQ(file.width, row.width);
    EXPECT_EQ(file.height, row.height);
  }
}

// Qt writes no GIF: the sample's pictures stand in.
void CopyGif(const fs::path& path) { fs::copy_file(EMOCONV_EXAMPLES_DIR "/serce.gif", path); }

INSTANTIATE_TEST_SUITE_P(
    Files, ImageFixtureTable,
    testing::Values(
        ImageFixture{"good_png.png", [](const fs::path& p) { SavePicture(p, "PNG"); }, std::nullopt,
                     "png"},
        ImageFixture{"good_jpeg.JPG", [](const fs::path& p) { SavePicture(p, "JPEG"); },
                     std::nullopt, "jpeg"},
        ImageFixture{"good_bmp.bmp", [](const fs::path& p) { SavePicture(p, "BMP"); }, std::nullopt,
                     "bmp"},
        ImageFixture{"empty.gif", [](const fs::path& p) { WriteBytes(p, ""); },
                     FindingKind::kEmptyImageFile, ""},
        ImageFixture{"text.gif", [](const fs::path& p) { WriteBytes(p, "GIF is a format\n"); },
                     FindingKind::kNotAPicture, ""},
        ImageFixture{"png_named.gif", [](const fs::path& p) { SavePicture(p, "PNG"); },
                     FindingKind::kPictureNamedAsOtherFormat, "png"},
        ImageFixture{"gif_named.png", CopyGif, FindingKind::kPictureNamedAsOtherFormat, "gif", 16,
                     16},
        ImageFixture{"portable_pixmap.gif", [](const fs::path& p) { SavePicture(p, "PPM"); },
                     FindingKind::kUnusualPictureFormat, "ppm"},
        ImageFixture{"cut_short.png",
                     [](const fs::path& p) { WriteBytes(p, "\x89PNG\r\n\x1a\n\0\0\0"); },
                     FindingKind::kDamagedPicture, "png"},
        ImageFixture{"folder.gif", [](const fs::path& p) { fs::create_directory(p); },
                     FindingKind::kUnreadableImage, ""},
        ImageFixture{"device.gif", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                     FindingKind::kUnreadableImage, ""},
        ImageFixture{"fifo.gif", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                     FindingKind::kUnreadableImage, ""}),
    [](const testing::TestParamInfo<ImageFixture>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (c == '.') c = '_';
      }
      return name;
    });

TEST(PictureFile, GoodGifGivesItsSizeAndNoFinding) {
  const ImageFile file = InspectPictureFile(QStringLiteral(EMOCONV_EXAMPLES_DIR "/serce.gif"));
  EXPECT_EQ(file.state, ImageFile::State::kPicture);
  EXPECT_EQ(file.format, "gif");
  EXPECT_EQ(file.width, 16u);
  EXPECT_EQ(file.height, 16u);
  EXPECT_EQ(FindingOfImage("serce.gif", file), std::nullopt);
}

TEST(PictureFile, NamesInTheListsCodePageFindTheirFiles) {
  // "j\xEAzyk.gif" is "język.gif" in Windows-1250.
  const ImageFile file =
      PictureFolderInspector(QStringLiteral(EMOCONV_EXAMPLES_DIR)).Inspect("j\xEAzyk.gif");
  EXPECT_EQ(file.state, ImageFile::State::kPicture);
}

}  // namespace
}  // namespace emoconv::imaging
