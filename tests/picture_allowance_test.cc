// SPDX-License-Identifier: MIT
// The pixels the pictures of one pack may decode together, and the pack's inspector that
// decodes each picture's bytes once.
#include <gtest/gtest.h>

#include <string>

#include "imaging/pack_pictures.h"
#include "imaging/picture_bytes.h"
#include "imaging/picture_limits.h"
#include "tests/sample_pictures.h"

namespace emoconv::imaging {
namespace {

using namespace emoconv::samples;
using State = ImageFile::State;

// Each format takes from the allowance what it decodes: a pass over the picture, seven for an
// interlaced PNG, one a frame for a GIF, one a scan for a JPEG; a BMP's check decodes nothing.
// One pixel short, the picture is not checked, and its size is still known from its header.
TEST(PixelAllowance, EachFormatTakesThePixelsItDecodes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::uint64_t enough;  // the least allowance the picture is checked with
  };
  const Case cases[] = {
      {"png", PngPicture(8, 6), 48},
      {"interlaced png", PngPicture(8, 6, true), 7 * 48},
      {"gif of three frames", GifPicture(8, 6, 3), 3 * 48},
      {"jpeg", JpegPicture(16, 8), 128},
      {"bmp", BmpPicture(8, 6), 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    PixelAllowance enough(row.enough);
    const ImageFile checked = InspectPictureBytes(row.bytes, enough);
    EXPECT_EQ(checked.state, State::kPicture);
    if (row.enough == 0) continue;
    PixelAllowance short_by_one(row.enough - 1);
    const ImageFile not_checked = InspectPictureBytes(row.bytes, short_by_one);
    EXPECT_EQ(not_checked.state, State::kNotChecked);
    EXPECT_EQ(not_checked.format, checked.format);
    EXPECT_EQ(not_checked.width, checked.width);
    EXPECT_EQ(not_checked.height, checked.height);
  }
}

// A progressive JPEG passes over the picture once a scan, and pays for each.
TEST(PixelAllowance, AProgressiveJpegTakesAPassForEachScan) {
  const std::string jpeg = JpegPicture(16, 8, true);
  PixelAllowance one_pass(128);
  EXPECT_EQ(InspectPictureBytes(jpeg, one_pass).state, State::kNotChecked);
  PixelAllowance many_passes(100 * 128);
  EXPECT_EQ(InspectPictureBytes(jpeg, many_passes).state, State::kPicture);
  for (const int scans : {4, 8, 100}) {
    SCOPED_TRACE(scans);
    const std::string of_scans = JpegPictureOfScans(16, 8, scans);
    PixelAllowance enough(scans * 128);
    EXPECT_EQ(InspectPictureBytes(of_scans, enough).state, State::kPicture);
    PixelAllowance short_by_one(scans * 128 - 1);
    EXPECT_EQ(InspectPictureBytes(of_scans, short_by_one).state, State::kNotChecked);
  }
  // Past the most scans a picture may have, the decoder stops whatever the allowance.
  PixelAllowance plenty(1000 * 128);
  const ImageFile too_many = InspectPictureBytes(JpegPictureOfScans(16, 8, 101), plenty);
  EXPECT_EQ(too_many.state, State::kDamaged);
  EXPECT_EQ(too_many.width, 16u);
}

// The pictures of a pack share the allowance: once one is refused, smaller ones still fit.
TEST(PackPictureInspector, PicturesShareTheBudgetAndEachBytesAreDecodedOnce) {
  PackPictureInspector inspector(100);
  const std::string first = PngPicture(8, 8);   // 64 pixels
  const std::string second = GifPicture(8, 8);  // 64 more: past the budget
  const std::string small = GifPicture(4, 4);   // 16: still within it
  EXPECT_EQ(inspector.Inspect(first).state, State::kPicture);
  // The same bytes again, under another name or asked by a writer, take nothing more.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(inspector.Inspect(first).state, State::kPicture);
  const ImageFile refused = inspector.Inspect(second);
  EXPECT_EQ(refused.state, State::kNotChecked);
  EXPECT_EQ(refused.width, 8u);
  EXPECT_EQ(inspector.Inspect(small).state, State::kPicture);
  EXPECT_EQ(inspector.Inspect(second).state, State::kNotChecked);
}

// A verdict is kept whatever it is: a damaged picture asked for again takes nothing more.
TEST(PackPictureInspector, ADamagedPictureIsDecodedOnce) {
  PackPictureInspector inspector(100);
  const std::string png = PngPicture(8, 8);
  const std::string cut = png.substr(0, png.size() - 20);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(inspector.Inspect(cut).state, State::kDamaged);
  EXPECT_EQ(inspector.Inspect(GifPicture(6, 6)).state, State::kPicture);
}

}  // namespace
}  // namespace emoconv::imaging
