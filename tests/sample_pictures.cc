// SPDX-License-Identifier: MIT
#include "tests/sample_pictures.h"

#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace emoconv::samples {
namespace {

/// The shade of a sample: stripes, shifted on each of four diagonals by a byte of `seed`.
unsigned char Shade(int x, int y, int frame, unsigned seed = 0) {
  // Each of the four diagonals, picked by (x + y) & 3, shifts by one byte of `seed`. Only the
  // shift's low byte survives the final & 0xFF. For example, seed 0x01020304 at x 1, y 2 gives (x
  // + y) & 3 = 3, so shift 0x01, and the shade is (7 + 26 + 0 + 1) & 0xFF = 34.
  const unsigned shift = seed >> (8 * ((x + y) & 3));
  return static_cast<unsigned char>((x * 7 + y * 13 + frame * 29 + shift) & 0xFF);
}

void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}
// Nothing is buffered outside the string, so a flush has nothing to do.
void FlushNothing(png_structp) {}

// Most significant byte first, as PNG chunk lengths, checksums and IHDR fields are stored.
std::string U32Big(std::uint32_t n) {
  return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
          static_cast<char>(n)};
}

// Least significant byte first, as BMP header fields are stored.
std::string U32Little(std::uint32_t n) {
  return {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
          static_cast<char>(n >> 24)};
}

// Only the low 16 bits of `n` are kept.
std::string U16Little(std::uint32_t n) { return {static_cast<char>(n), static_cast<char>(n >> 8)}; }

/// A PNG chunk: length, type, data and its checksum.
std::string PngChunk(std::string_view type, std::string_view data) {
  // The CRC covers the chunk type and data but not the length field.
  std::string body = std::string(type) + std::string(data);
  const uLong crc =
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  // The length field counts only the data. The chunk's size in the file is therefore 12 bytes more
  // than the data.
  return U32Big(static_cast<std::uint32_t>(data.size())) + body +
         U32Big(static_cast<std::uint32_t>(crc));
}

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

// The IHDR data is 13 bytes, so the chunk is 4 + 4 + 13 + 4 = 25 bytes long.
std::string PngHeaderChunk(unsigned width, unsigned height) {
  // 8-bit RGB, no interlacing.
  return PngChunk("IHDR", U32Big(width) + U32Big(height) + std::string("\x08\x02\0\0\0", 5));
}

// giflib's output function. Returning `length` reports that every byte was written.
int AppendGifBytes(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  return length;
}

}  // namespace

// Only interlacing differs from a default PngLook.
std::string PngPicture(int width, int height, bool interlaced) {
  PngLook look;
  look.interlaced = interlaced;
  return PngPicture(width, height, look);
}

std::string PngPicture(int width, int height, const PngLook& look) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng long-jumps back here on any error, and the error becomes an exception.
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng failed");
  png_set_write_fn(png, &bytes, AppendPngBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
               look.sixteen_bits ? 16 : 8,
               look.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               look.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Without this call, libpng chooses the filters itself.
  if (look.paeth) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
  png_write_info(png, info);
  // This returns 7 for Adam7 and 1 otherwise. Each pass is fed every row, and libpng keeps only
  // the pixels that belong to that pass.
  const int passes = png_set_interlace_handling(png);
  // A row's bytes are shaded one by one, whatever samples they make.
  const int row_bytes = width * (look.alpha ? 4 : 3) * (look.sixteen_bits ? 2 : 1);
  std::vector<png_byte> row(static_cast<std::size_t>(row_bytes));
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < row_bytes; ++x) {
        // The shade depends only on x and y, so every pass feeds identical rows and the interlaced
        // picture matches the plain one.
        row[static_cast<std::size_t>(x)] = look.blank ? 0 : Shade(x, y, 0, look.seed);
      }
      png_write_row(png, row.data());
    }
  }
  // This writes the IEND chunk. With nullptr, no further info is written after the image.
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

std::string GifPicture(int width, int height, int frames, bool interlaced, unsigned seed) {
  std::string bytes;
  int error = 0;
  // Every byte giflib writes goes through AppendGifBytes into `bytes`.
  GifFileType* gif = EGifOpen(&bytes, AppendGifBytes, &error);
  if (gif == nullptr) throw std::runtime_error("giflib failed");
  // Four colours give a pixel two bits of the seed: the first colour holds the rest.
  const auto seed_byte = [seed](int byte) { return static_cast<GifByteType>(seed >> (8 * byte)); };
  GifColorType colors[4] = {
      {seed_byte(0), seed_byte(1), seed_byte(2)}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  // giflib copies the colours into the map, which must outlive EGifCloseFile and is freed only
  // after it.
  ColorMapObject* map = GifMakeMapObject(4, colors);
  // This asks for GIF89a, which the extension blocks below need.
  EGifSetGifVersion(gif, true);
  // The colour resolution is 2 bits and the background is index 0. The four-entry map is global,
  // so every frame uses it.
  EGifPutScreenDesc(gif, width, height, 2, 0, map);
  // Only an animation gets the looping application extension.
  if (frames > 1) {
    const unsigned char loop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block id 1 followed by a little-endian loop count of 0, which means loop forever.
    const unsigned char forever[] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, sizeof loop, loop);
    EGifPutExtensionBlock(gif, sizeof forever, forever);
    EGifPutExtensionTrailer(gif);
  }
  std::vector<GifPixelType> line(static_cast<std::size_t>(width));
  for (int frame = 0; frame < frames; ++frame) {
    // A graphic control block: no flags and a delay of 10 hundredths of a second. The transparent
    // index is ignored because its flag is clear.
    const unsigned char delay[] = {0, 10, 0, 0};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof delay, delay);
    // An interlaced frame's lines are stored in another order: these shades do not mind.
    EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // The & 3 keeps each index inside the four-entry map.
        line[static_cast<std::size_t>(x)] = Shade(x, y, frame, seed) & 3;
      }
      EGifPutLine(gif, line.data(), width);
    }
  }
  // Closing writes the trailer and frees `gif`. Any failure code lands in `error`.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return bytes;
}

std::string PlainGifPicture(int width, int height, int mark, int frames) {
  std::string bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, AppendGifBytes, &error);
  if (gif == nullptr) throw std::runtime_error("giflib failed");
  GifColorType colors[2] = {{0, 0, 0}, {255, 255, 255}};
  ColorMapObject* map = GifMakeMapObject(2, colors);
  // One bit of colour resolution for the two-entry map.
  EGifPutScreenDesc(gif, width, height, 1, 0, map);
  // The decimal text of `mark` is the only thing that varies with it.
  EGifPutComment(gif, std::to_string(mark).c_str());
  // Every pixel is index 1. These uniform lines make each frame compress to little, whatever its
  // size.
  std::vector<GifPixelType> line(static_cast<std::size_t>(width), 1);
  for (int frame = 0; frame < frames; ++frame) {
    EGifPutImageDesc(gif, 0, 0, width, height, true, nullptr);
    for (int y = 0; y < height; ++y) EGifPutLine(gif, line.data(), width);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return bytes;
}

namespace {

/// A JPEG picture encoded after `configure` has set the encoder's parameters.
std::string EncodeJpeg(int width, int height, unsigned seed,
                       const std::function<void(jpeg_compress_struct&)>& configure) {
  jpeg_compress_struct encoder{};
  jpeg_error_mgr errors{};
  // With libjpeg's standard error manager, an encoding error ends the process rather than
  // returning.
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and grows `buffer` itself. It is valid, with `size` set, once compression
  // finishes, and it is released with free.
  jpeg_mem_dest(&encoder, &buffer, &size);
  encoder.image_width = static_cast<JDIMENSION>(width);
  encoder.image_height = static_cast<JDIMENSION>(height);
  encoder.input_components = 3;
  encoder.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so they are set after it. `configure` runs after them
  // so that they do not overwrite its changes.
  jpeg_set_defaults(&encoder);
  configure(encoder);
  jpeg_start_compress(&encoder, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
  // next_scanline advances by one with each jpeg_write_scanlines call.
  while (encoder.next_scanline < encoder.image_height) {
    for (int x = 0; x < width * 3; ++x) {
      // The row is shaded byte by byte, as in PngPicture, using the scanline as y.
      row[static_cast<std::size_t>(x)] = Shade(x, static_cast<int>(encoder.next_scanline), 0, seed);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&encoder, rows, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);
  // The bytes are copied out before the library buffer is freed.
  std::string bytes(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

}  // namespace

std::string JpegPicture(int width, int height, bool progressive, unsigned seed) {
  return EncodeJpeg(width, height, seed, [progressive](jpeg_compress_struct& encoder) {
    if (progressive) jpeg_simple_progression(&encoder);
  });
}

std::string JpegPictureOfScans(int width, int height, int scans) {
  // The lowest count is one DC scan plus one AC scan per component. The highest gives each of the
  // 63 AC coefficients of each component its own scan.
  if (scans < 4 || scans > 1 + 3 * 63) throw std::invalid_argument("scans");
  std::vector<jpeg_scan_info> script;
  // The fields are: components in the scan, their indices, Ss, Se, Ah and Al. This scan holds DC
  // only (Ss = Se = 0) with no successive approximation.
  script.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
  const int ac_scans = scans - 1;
  for (int component = 0; component < 3; ++component) {
    // AC scans are shared out, and the first components take the remainder. For example, scans 6
    // gives ac_scans 5, so components 0 and 1 get 2 bands and component 2 gets 1.
    const int bands = ac_scans / 3 + (component < ac_scans % 3 ? 1 : 0);
    for (int band = 0; band < bands; ++band) {
      // Each band starts one past the previous band's end, so together they cover 1..63 without
      // gaps. For example, with 2 bands: band 0 is 1..31 and band 1 is 1 + 31 = 32..63.
      script.push_back(
          {1, {component, 0, 0, 0}, 1 + 63 * band / bands, 63 * (band + 1) / bands, 0, 0});
    }
  }
  // `script` is captured by reference and stays alive until EncodeJpeg returns, which covers
  // jpeg_start_compress reading it.
  return EncodeJpeg(width, height, 0, [&script](jpeg_compress_struct& encoder) {
    encoder.scan_info = script.data();
    encoder.num_scans = static_cast<int>(script.size());
  });
}

std::string BmpPicture(int width, int height, bool top_down, unsigned seed) {
  // Rows are padded to a multiple of 4 bytes. For example, width 5 gives (15 + 3) / 4 × 4 = 16.
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
  const std::uint32_t data_size = stride * static_cast<std::uint32_t>(height);
  // A 14-byte file header and a 40-byte info header, with no palette.
  const std::uint32_t offset = 14 + 40;
  // The fields are: file size, two reserved 16-bit zeros (written as one 32-bit zero), then the
  // offset of the pixels.
  std::string bytes = "BM" + U32Little(offset + data_size) + U32Little(0) + U32Little(offset);
  // A negative height marks top-down rows. Then come 1 plane, 24 bits, no compression, the data
  // size, 2835 pixels a metre both ways, and 0 for both palette counts.
  bytes += U32Little(40) + U32Little(static_cast<std::uint32_t>(width)) +
           U32Little(static_cast<std::uint32_t>(top_down ? -height : height)) + U16Little(1) +
           U16Little(24) + U32Little(0) + U32Little(data_size) + U32Little(2835) + U32Little(2835) +
           U32Little(0) + U32Little(0);
  for (int y = 0; y < height; ++y) {
    std::string row(stride, '\0');
    // Padding bytes past width × 3 stay zero.
    for (int x = 0; x < width * 3; ++x)
      row[static_cast<std::size_t>(x)] = static_cast<char>(Shade(x, y, 0, seed));
    bytes += row;
  }
  return bytes;
}

std::string Rle8BmpPicture(int width, int height, const std::string& runs) {
  // The headers plus a palette of 2 entries, 4 bytes each.
  const std::uint32_t offset = 14 + 40 + 2 * 4;
  const auto size = static_cast<std::uint32_t>(runs.size());
  // Compression 1 is 8-bit run-length encoding. The palette lists 2 colours, black then white, in
  // blue-green-red-zero order. `runs` is appended without checks.
  return "BM" + U32Little(offset + size) + U32Little(0) + U32Little(offset) + U32Little(40) +
         U32Little(static_cast<std::uint32_t>(width)) +
         U32Little(static_cast<std::uint32_t>(height)) + U16Little(1) + U16Little(8) +
         U32Little(1) + U32Little(size) + U32Little(0) + U32Little(0) + U32Little(2) +
         U32Little(0) + std::string("\0\0\0\0\xFF\xFF\xFF\0", 8) + runs;
}

std::string PngWithProfileName(std::string_view name) {
  std::string png = PngPicture(2, 2);
  // Compression method 0, then a deflated profile of 200 bytes whose header says nothing right
  // but its length. libpng reads the chunk's first 81 bytes before it inflates any, so the
  // profile is made of bytes that do not compress.
  std::string profile = U32Big(200);
  // A linear congruential generator starting from 1, keeping bits 16 to 23 of each state. The
  // result is the same on every call and hardly compresses.
  for (std::uint32_t state = 1; profile.size() < 200;) {
    state = state * 1103515245 + 12345;
    profile.push_back(static_cast<char>(state >> 16));
  }
  // compressBound gives room for deflating even incompressible input, so compress needs only one
  // call.
  std::vector<Bytef> deflated(compressBound(profile.size()));
  uLongf deflated_size = deflated.size();
  compress(deflated.data(), &deflated_size, reinterpret_cast<const Bytef*>(profile.data()),
           profile.size());
  // The chunk data is the profile name, its NUL terminator, the compression method byte 0, and
  // then the zlib stream.
  const std::string chunk =
      PngChunk("iCCP", std::string(name) + std::string(1, '\0') + std::string(1, '\0') +
                           std::string(reinterpret_cast<char*>(deflated.data()), deflated_size));
  // After the signature (8 bytes) and the header chunk (25 bytes).
  png.insert(8 + 25, chunk);
  // The CRC of the inserted chunk is correct, so only the profile's content is wrong.
  return png;
}

std::string PngHeaderOnly(unsigned width, unsigned height) {
  // There is no IDAT or IEND chunk, so a reader hits the end of the file right after the header.
  return std::string(kPngSignature) + PngHeaderChunk(width, height);
}

std::string WithGarbageImageData(std::string png) {
  const std::size_t type = png.find("IDAT");
  // The four length bytes come just before the type, so a match before offset 4 cannot be a chunk.
  if (type == std::string::npos || type < 4) throw std::runtime_error("no IDAT chunk");
  // The chunk length is read as a big-endian value.
  const std::size_t length = (static_cast<unsigned char>(png[type - 4]) << 24) |
                             (static_cast<unsigned char>(png[type - 3]) << 16) |
                             (static_cast<unsigned char>(png[type - 2]) << 8) |
                             static_cast<unsigned char>(png[type - 1]);
  // A zlib header, then a deflate block of a type that does not exist.
  std::string garbage = "\x78\x9C";
  // The garbage keeps the old data's length. The first 0xFF byte sets the deflate block's type
  // bits to the type that does not exist.
  garbage.append(length - 2, '\xFF');
  // This replaces the whole chunk, covering its length, type, data and CRC, with one whose CRC is
  // recomputed. A checksum test therefore passes, and the failure happens in inflation.
  png.replace(type - 4, 4 + 4 + length + 4, PngChunk("IDAT", garbage));
  return png;
}

std::string WithGarbageGifPixels(std::string gif) {
  // The image descriptor (",", 9 bytes) and the code size byte come before the data blocks; all
  // bits set gives codes beyond any the table holds.
  const std::size_t descriptor = gif.find(',', 13);
  // Ten bytes of descriptor plus the code size byte lead to the first sub-block's length byte.
  const std::size_t first_block = descriptor + 10 + 1;
  const auto length = static_cast<unsigned char>(gif[first_block]);
  // Only that sub-block's data is overwritten, at the same length, so the block structure that
  // follows is unchanged.
  gif.replace(first_block + 1, length, std::string(length, '\xFF'));
  return gif;
}

std::string WithGarbageJpegScan(std::string jpeg) {
  // The scan's data runs from the end of the SOS segment to the EOI marker at the end.
  const std::size_t sos = jpeg.find("\xFF\xDA");
  // The segment length is big-endian and counts its own two bytes but not the marker.
  const std::size_t segment =
      (static_cast<unsigned char>(jpeg[sos + 2]) << 8) | static_cast<unsigned char>(jpeg[sos + 3]);
  const std::size_t data = sos + 2 + segment;
  // The file is taken to end with the two-byte EOI marker. In a file of several scans, everything
  // from the first scan's data up to EOI, later scans included, is overwritten.
  const std::size_t end = jpeg.size() - 2;
  std::string garbage;
  while (garbage.size() < end - data) garbage += "\xFF\xD5\x12";  // a restart marker out of place
  // Trimming to the exact length keeps EOI at the end of the file.
  garbage.resize(end - data);
  jpeg.replace(data, end - data, garbage);
  return jpeg;
}

}  // namespace emoconv::samples
