// SPDX-License-Identifier: MIT
// The inspector's verdicts on whole, cut and spoilt pictures of each format, beside what an
// independent decoder (ImageMagick's `identify`, when it is installed) makes of the same bytes.
// A picture is damaged only where a viewer cannot show all of it; each row where the two
// disagree says which one is right, and why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "imaging/picture_bytes.h"
#include "scratch_folder.h"
#include "tests/sample_pictures.h"

namespace emoconv::imaging {
namespace {

using namespace emoconv::samples;
using State = ImageFile::State;

std::size_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::size_t number = 0;
  for (std::size_t i = at; i < at + 4; ++i)
    number = number << 8 | static_cast<unsigned char>(bytes[i]);
  return number;
}

std::string Cut(const std::string& bytes, std::size_t keep) { return bytes.substr(0, keep); }

// GIF pictures: 4 frames of 32 × 24 pixels; each frame is a graphic control extension (8 bytes),
// an image descriptor (10), the code size (1), data blocks and their end (1), and the last is
// followed by the trailer (1). A file of fewer frames is the start of one of more.
constexpr int kGifWidth = 32;
constexpr int kGifHeight = 24;
std::string Gif(int frames) { return GifPicture(kGifWidth, kGifHeight, frames); }

std::string GifCutInItsLastFrame() {
  const std::size_t data = Gif(3).size() - 1 + 8 + 10 + 1;
  return Cut(Gif(4), data + (Gif(4).size() - 2 - data) / 2);
}

std::string GifWithStrayZeroBeforeTrailer() {
  std::string gif = Gif(4);
  return gif.insert(gif.size() - 1, 1, '\0');
}

// PNG pictures of 16 × 16 pixels, their pixel data in one IDAT chunk.
std::string Png() { return PngPicture(16, 16); }

std::size_t IdatType(const std::string& png) { return png.find("IDAT"); }

std::string PngCutInIdat() {
  const std::string png = Png();
  return Cut(png, IdatType(png) + 4 + BigEndian32(png, IdatType(png) - 4) / 2);
}

std::string PngWithBadIdatChecksum() {
  std::string png = Png();
  const std::size_t checksum = IdatType(png) + 4 + BigEndian32(png, IdatType(png) - 4);
  png[checksum + 3] = static_cast<char>(png[checksum + 3] ^ 0x55);
  return png;
}

std::string PngWithBadHeaderChecksum() {
  std::string png = Png();
  png[8 + 8 + 13] = static_cast<char>(png[8 + 8 + 13] ^ 0x55);
  return png;
}

// JPEG pictures of 32 × 32 pixels, baseline (one scan) or progressive (several).
std::string Jpeg(bool progressive = false) { return JpegPicture(32, 32, progressive); }

std::string JpegCutMidScan() {
  const std::string jpeg = Jpeg();
  const std::size_t sos = jpeg.find("\xFF\xDA");
  const std::size_t data = sos + 2 +
                           ((static_cast<unsigned char>(jpeg[sos + 2]) << 8) |
                            static_cast<unsigned char>(jpeg[sos + 3]));
  return Cut(jpeg, data + (jpeg.size() - 2 - data) / 2);
}

// BMP pictures of 7 × 5 pixels at 24 bits: rows of 21 bytes padded to 24, from the bottom up.
constexpr std::size_t kBmpPixels = 14 + 40;
constexpr std::size_t kBmpStride = 24;
std::string Bmp() { return BmpPicture(7, 5); }

/// What ImageMagick does with a file.
enum class Magick {
  kShowsAll,  ///< decodes every frame without a word
  kWarns,     ///< decodes, and warns that the data is corrupt or cut short
  kFails,     ///< refuses the file
};

struct ViewerCase {
  const char* name;
  std::function<std::string()> make;
  State state;            // emoconv's verdict
  std::size_t width = 0;  // the size emoconv gives: 0 when the header is not whole
  std::size_t height = 0;
  Magick magick = Magick::kShowsAll;
  int frames = 1;  // the frames ImageMagick decodes
  // Where ImageMagick and emoconv disagree: which one is right, and why.
  const char* why = "";
};

void PrintTo(const ViewerCase& row, std::ostream* out) { *out << row.name; }

// The verdicts, and the reasons behind them, are told in docs/packs.md ("When a picture is
// damaged"). Qt's and GdkPixbuf's readers (KDE's and Pidgin's) were asked by hand too.
const ViewerCase kCases[] = {
    // GIF: frames whose pixels all decode; what follows the last of them (a stray byte, a block
    // cut short before any pixel, no trailer) is no damage.
    {"gif_one_frame", [] { return Gif(1); }, State::kPicture, 32, 24},
    {"gif_animated", [] { return Gif(4); }, State::kPicture, 32, 24, Magick::kShowsAll, 4},
    {"gif_interlaced", [] { return GifPicture(32, 24, 2, true); }, State::kPicture, 32, 24,
     Magick::kShowsAll, 2},
    {"gif_stray_zero_before_trailer", GifWithStrayZeroBeforeTrailer, State::kPicture, 32, 24,
     Magick::kShowsAll, 4},
    {"gif_without_trailer", [] { return Cut(Gif(4), Gif(4).size() - 1); }, State::kPicture, 32, 24,
     Magick::kShowsAll, 4},
    // Three frames, then the start of a block: no pixel of a fourth frame is in the file.
    {"gif_cut_in_a_graphic_control_block", [] { return Cut(Gif(4), Gif(3).size() - 1 + 5); },
     State::kPicture, 32, 24, Magick::kShowsAll, 3},
    {"gif_cut_in_a_frame_descriptor", [] { return Cut(Gif(4), Gif(3).size() - 1 + 8 + 5); },
     State::kPicture, 32, 24, Magick::kFails, 0,
     "ImageMagick reads the cut descriptor as a frame of no size and refuses the file; Qt, "
     "GdkPixbuf and browsers show the three whole frames, and no pixel of a fourth is in the "
     "file: no damage"},
    {"gif_cut_in_its_last_frame", GifCutInItsLastFrame, State::kDamaged, 32, 24, Magick::kFails},
    {"gif_cut_in_its_colour_table", [] { return Cut(Gif(1), 13 + 6); }, State::kDamaged, 0, 0,
     Magick::kFails},
    // PNG: every row decoded, its data's checksums right; the end chunk may be missing.
    {"png_whole", Png, State::kPicture, 16, 16},
    {"png_interlaced", [] { return PngPicture(16, 16, true); }, State::kPicture, 16, 16},
    // Every row is there, yet libpng reads on to the end chunk: the programs that read PNG with
    // it (ImageMagick, Qt and so KDE) refuse the file.
    {"png_cut_before_its_end_chunk", [] { return Cut(Png(), Png().size() - 12); }, State::kDamaged,
     16, 16, Magick::kFails},
    {"png_cut_in_its_pixel_data", PngCutInIdat, State::kDamaged, 16, 16, Magick::kFails},
    {"png_with_a_bad_pixel_data_checksum", PngWithBadIdatChecksum, State::kDamaged, 16, 16,
     Magick::kFails},
    {"png_with_a_bad_header_checksum", PngWithBadHeaderChecksum, State::kDamaged, 0, 0,
     Magick::kFails},
    // JPEG: every scan whole; the end marker may be missing after the last one.
    {"jpeg_whole", [] { return Jpeg(); }, State::kPicture, 32, 32},
    {"jpeg_without_its_end_marker", [] { return Cut(Jpeg(), Jpeg().size() - 2); }, State::kPicture,
     32, 32, Magick::kWarns, 1,
     "ImageMagick warns of a premature end, yet every row it shows is the picture's own: a "
     "viewer shows it whole, so it is no damage"},
    {"jpeg_cut_mid_scan", JpegCutMidScan, State::kDamaged, 32, 32, Magick::kWarns, 1,
     "ImageMagick pads the cut rows with grey and warns: a viewer shows a grey band, so it is "
     "damaged"},
    {"jpeg_cut_in_its_tables", [] { return Cut(Jpeg(), 100); }, State::kDamaged, 0, 0,
     Magick::kFails},
    {"jpeg_progressive_whole", [] { return Jpeg(true); }, State::kPicture, 32, 32},
    {"jpeg_progressive_without_its_end_marker",
     [] { return Cut(Jpeg(true), Jpeg(true).size() - 2); }, State::kPicture, 32, 32, Magick::kWarns,
     1,
     "every scan is whole, only the end marker is missing: a viewer shows it whole, so it is no "
     "damage"},
    {"jpeg_progressive_cut_mid_file", [] { return Cut(Jpeg(true), Jpeg(true).size() / 2); },
     State::kDamaged, 32, 32, Magick::kWarns, 1,
     "ImageMagick shows what the scans read so far make, blurred or without colour: a viewer "
     "cannot show the picture as made, so it is damaged"},
    {"jpeg_progressive_without_its_last_scan",
     [] { return Cut(Jpeg(true), Jpeg(true).rfind("\xFF\xDA")); }, State::kDamaged, 32, 32,
     Magick::kWarns, 1,
     "the last scan refines every pixel: without it a viewer shows the picture coarser than "
     "made, so it is damaged"},
    // BMP: every row there; only the last row's padding may be missing.
    {"bmp_whole", Bmp, State::kPicture, 7, 5},
    {"bmp_without_its_last_rows_padding", [] { return Cut(Bmp(), Bmp().size() - 3); },
     State::kPicture, 7, 5, Magick::kFails, 0,
     "ImageMagick refuses the file for 3 bytes of padding that hold no pixel; Qt and GdkPixbuf "
     "show every pixel, and some writers leave that padding out: no damage"},
    {"bmp_short_by_its_last_row", [] { return Cut(Bmp(), Bmp().size() - kBmpStride); },
     State::kDamaged, 7, 5, Magick::kFails},
    {"bmp_short_by_half", [] { return Cut(Bmp(), kBmpPixels + 5 * kBmpStride / 2); },
     State::kDamaged, 7, 5, Magick::kFails},
};

class PictureVerdict : public testing::TestWithParam<ViewerCase> {};

TEST_P(PictureVerdict, InspectorGivesItsVerdictAndTheSizeOfAWholeHeader) {
  const ViewerCase& row = GetParam();
  const ImageFile file = InspectPictureBytes(row.make());
  EXPECT_EQ(file.state, row.state);
  EXPECT_EQ(file.width, row.width);
  EXPECT_EQ(file.height, row.height);
  EXPECT_EQ(HasKnownSize(file), row.width > 0);
}

/// What ImageMagick's `identify` makes of `bytes`, and how many frames it decodes.
struct MagickRun {
  Magick magick = Magick::kFails;
  int frames = 0;
  std::string messages;
};

class PictureVerdictBesideImageMagick : public scratch::ScratchFolderTest,
                                        public testing::WithParamInterface<ViewerCase> {
 protected:
  MagickRun Identify(const std::string& bytes) const {
    const scratch::fs::path picture = dir_ / "picture";
    scratch::WriteBytes(picture, bytes);
    const std::string out = (dir_ / "out").string();
    const std::string err = (dir_ / "err").string();
    // One line a frame decoded; the pixels are read whole, not only the header.
    const std::string command = scratch::Bounded(60, 1) + "identify -format '%w %h\\n' " +
                                scratch::ShellQuoted(picture.string()) + " > " +
                                scratch::ShellQuoted(out) + " 2> " + scratch::ShellQuoted(err);
    const int status = std::system(command.c_str());
    MagickRun run;
    const std::string lines = scratch::ReadBytes(out);
    for (const char c : lines) run.frames += c == '\n';
    run.messages = scratch::ReadBytes(err);
    if (status != 0 || run.frames == 0) {
      run.magick = Magick::kFails;
    } else {
      run.magick = run.messages.empty() ? Magick::kShowsAll : Magick::kWarns;
    }
    return run;
  }
};

std::string MagickName(Magick magick) {
  switch (magick) {
    case Magick::kShowsAll:
      return "shows all";
    case Magick::kWarns:
      return "warns";
    case Magick::kFails:
      break;
  }
  return "fails";
}

TEST_P(PictureVerdictBesideImageMagick, DisagreesOnlyWhereTheRowSaysWhy) {
  const ViewerCase& row = GetParam();
  if (std::system("command -v identify > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "ImageMagick's identify is not installed";
  }
  const MagickRun run = Identify(row.make());
  EXPECT_EQ(MagickName(run.magick), MagickName(row.magick)) << run.messages;
  if (run.magick != Magick::kFails) {
    EXPECT_EQ(run.frames, row.frames);
  }
  // ImageMagick shows a picture without a word and refuses a damaged one; a warning is half
  // way, and needs a word too.
  const bool agree =
      row.state == State::kPicture ? row.magick == Magick::kShowsAll : row.magick == Magick::kFails;
  EXPECT_EQ(agree, std::string(row.why).empty()) << "a disagreement needs its reason";
}

std::string RowName(const testing::TestParamInfo<ViewerCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Pictures, PictureVerdict, testing::ValuesIn(kCases), RowName);
INSTANTIATE_TEST_SUITE_P(Pictures, PictureVerdictBesideImageMagick, testing::ValuesIn(kCases),
                         RowName);

}  // namespace
}  // namespace emoconv::imaging
