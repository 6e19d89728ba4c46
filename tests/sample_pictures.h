// SPDX-License-Identifier: MIT
// Small pictures made in the tests, in each format the check decodes, whole or spoiled.
#pragma once

#include <string>
#include <string_view>

namespace emoconv::samples {

/// How a made PNG stores its pixels, beyond its size.
struct PngLook {
  bool interlaced = false;
  bool alpha = false;         ///< RGBA rather than RGB
  bool sixteen_bits = false;  ///< 16 bits a sample rather than 8
  bool blank = false;         ///< every sample 0, which compresses the most
  bool paeth = false;         ///< every row filtered by Paeth, the slowest filter to undo
  unsigned seed = 0;          ///< as the seed of the pictures below
};

/// A `width` × `height` picture of a few colours, as the bytes of a file. Pictures of different
/// `seed`s differ in their pixels (a GIF in its colours too), as the emoticons of a pack do.
std::string PngPicture(int width, int height, bool interlaced = false);
std::string PngPicture(int width, int height, const PngLook& look);
std::string GifPicture(int width, int height, int frames = 1, bool interlaced = false,
                       unsigned seed = 0);
std::string JpegPicture(int width, int height, bool progressive = false, unsigned seed = 0);
std::string BmpPicture(int width, int height, bool top_down = false, unsigned seed = 0);

/// A progressive JPEG picture of exactly `scans` scans, 4 to 190: the DC coefficients of all
/// three components in one, then each component's AC coefficients in bands of about equal
/// width.
std::string JpegPictureOfScans(int width, int height, int scans);

/// A BMP picture of 8 bits a pixel, two colours, whose pixel data is the run-length data
/// `runs`.
std::string Rle8BmpPicture(int width, int height, const std::string& runs);

/// A GIF of `frames` frames of one colour, `width` × `height` and interlaced: a few KiB a frame
/// however large. Pictures of different `mark`s (kept in a comment) differ in their bytes only.
std::string PlainGifPicture(int width, int height, int mark = 0, int frames = 1);

/// A PNG picture of 2 × 2 pixels with an ICC profile named `name` (inside the file's iCCP
/// chunk) whose data is not a profile, so that libpng warns about it by its name.
std::string PngWithProfileName(std::string_view name);

/// A PNG file of only its signature and header, claiming `width` × `height` pixels.
std::string PngHeaderOnly(unsigned width, unsigned height);

/// `png` with the data of its (first) IDAT chunk replaced by bytes that do not inflate, the
/// chunk's checksum made right again.
std::string WithGarbageImageData(std::string png);

/// `gif` with the compressed pixels of its first frame replaced by codes the decoder refuses.
std::string WithGarbageGifPixels(std::string gif);

/// `jpeg` with the entropy-coded data of its scan replaced by bytes that decode to nothing
/// valid.
std::string WithGarbageJpegScan(std::string jpeg);

}  // namespace emoconv::samples
