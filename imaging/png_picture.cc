// SPDX-License-Identifier: MIT
// PNG pictures, decoded by libpng row by row.
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "imaging/decoders.h"

namespace emoconv::imaging {
namespace {

/// The bytes libpng reads, and the one row it decodes into.
struct PngSource {
  std::string_view bytes;
  std::size_t at = 0;
  std::vector<png_byte> row;
  bool too_large = false;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > source->bytes.size() - source->at) png_error(png, "cut short");
  std::memcpy(out, source->bytes.data() + source->at, length);
  source->at += length;
}

// libpng's messages may quote the picture's own bytes (a profile's name, say): none is printed.
[[noreturn]] void StopDecoding(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

/// Text chunks, profiles and unknown chunks are kept small and few, whatever the file says.
constexpr png_alloc_size_t kLargestChunk = png_alloc_size_t{4} << 20;
constexpr png_uint_32 kMostAncillaryChunks = 256;

/// The size the header chunk gives, which always comes first, after the 8-byte signature.
std::uint64_t HeaderNumber(std::string_view bytes, std::size_t at) {
  std::uint64_t number = 0;
  for (std::size_t i = at; i < at + 4 && i < bytes.size(); ++i) {
    number = number << 8 | static_cast<unsigned char>(bytes[i]);
  }
  return number;
}

/// Whether the file begins with a whole header chunk, its checksum right, so that the size it
/// gives can be trusted.
bool HeaderIsWhole(std::string_view bytes) {
  constexpr std::size_t kHeaderEnd = 8 + 8 + 13 + 4;
  if (bytes.size() < kHeaderEnd || HeaderNumber(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR")
    return false;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 4 + 13);
  return crc == HeaderNumber(bytes, 29) && HeaderNumber(bytes, 16) > 0 &&
         HeaderNumber(bytes, 20) > 0;
}

/// Whether every chunk up to the end chunk lies whole in the file. libpng sizes a chunk's buffer
/// by the length the chunk claims before it reads the data: a few bytes claiming a gigabyte
/// would make it ask for one.
bool ChunksLieInFile(std::string_view bytes) {
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const std::uint64_t length = HeaderNumber(bytes, at);
    // The data and its checksum after the length and the type.
    if (length + 4 > bytes.size() - at - 8) return false;
    if (bytes.substr(at + 4, 4) == "IEND") return true;
    at += 12 + static_cast<std::size_t>(length);
  }
  return false;
}

}  // namespace

ImageFile DecodePng(std::string_view bytes, PixelAllowance& allowance) {
  // Too many pixels is told before libpng reads on: a header with nothing after it is enough.
  if (bytes.size() >= 24 && bytes.substr(12, 4) == "IHDR" &&
      HasTooManyPixels(HeaderNumber(bytes, 16), HeaderNumber(bytes, 20))) {
    return PictureOf(ImageFile::State::kTooLarge, "png", HeaderNumber(bytes, 16),
                     HeaderNumber(bytes, 20));
  }
  const ImageFile damaged =
      HeaderIsWhole(bytes) ? DamagedPicture("png", HeaderNumber(bytes, 16), HeaderNumber(bytes, 20))
                           : DamagedPicture("png");
  // Without its end chunk, a picture is refused by the programs that read PNG with libpng (Qt's
  // and ImageMagick's among them), even with every row there.
  if (!ChunksLieInFile(bytes)) return damaged;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopDecoding, IgnoreWarning);
  if (png == nullptr) return damaged;
  png_infop info = png_create_info_struct(png);
  PngSource source;
  source.bytes = bytes;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return damaged;
  }
  png_set_read_fn(png, &source, ReadBytes);
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_chunk_malloc_max(png, kLargestChunk);
  png_set_chunk_cache_max(png, kMostAncillaryChunks);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (HasTooManyPixels(width, height)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return PictureOf(ImageFile::State::kTooLarge, "png", width, height);
  }
  const int passes = png_set_interlace_handling(png);
  if (!allowance.Take(std::uint64_t{width} * height * static_cast<std::uint64_t>(passes))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return NotChecked("png", width, height);
  }
  png_read_update_info(png, info);
  source.row.resize(png_get_rowbytes(png, info));
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, source.row.data(), nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return PictureOf(ImageFile::State::kPicture, "png", width, height);
}

}  // namespace emoconv::imaging
