// SPDX-License-Identifier: MIT
// BMP pictures, read here: the headers checked, the pixel data found whole, run-length data
// followed to its end.
#include <cstdint>
#include <optional>

#include "imaging/decoders.h"

namespace emoconv::imaging {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

enum Compression : std::uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
  kAlphaBitFields = 6,
};

/// Little-endian numbers at fixed places of the bytes; 0 past their end.
class Fields {
 public:
  explicit Fields(std::string_view bytes) : bytes_(bytes) {}

  std::uint32_t U16(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
  std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
  std::int64_t S32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }

 private:
  std::uint32_t Byte(std::size_t at) const {
    return at < bytes_.size() ? static_cast<unsigned char>(bytes_[at]) : 0;
  }
  std::string_view bytes_;
};

struct BmpHeader {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::uint32_t bits = 0;
  std::uint32_t compression = kRgb;
  std::uint64_t palette_end = 0;  ///< where the colour table (and any masks) ends
  std::uint64_t data_offset = 0;  ///< where the pixel data begins
};

/// The headers, or nothing when they are cut short or say what no BMP says.
std::optional<BmpHeader> ReadHeader(std::string_view bytes) {
  const Fields fields(bytes);
  const std::uint32_t info_size = fields.U32(kFileHeaderSize);
  if (kFileHeaderSize + std::uint64_t{info_size} > bytes.size()) return std::nullopt;
  BmpHeader header;
  header.data_offset = fields.U32(10);
  std::uint32_t colors_used = 0;
  std::uint64_t palette_entry = 4;
  std::uint64_t masks = 0;
  std::int64_t height = 0;
  if (info_size == 12) {  // the old OS/2 header: 16-bit sizes, 3-byte colours
    header.width = fields.U16(18);
    height = fields.U16(20);
    if (fields.U16(22) != 1) return std::nullopt;
    header.bits = fields.U16(24);
    palette_entry = 3;
  } else if (info_size >= 16 && info_size <= 124) {
    const std::int64_t width = fields.S32(18);
    if (width <= 0) return std::nullopt;
    header.width = static_cast<std::uint64_t>(width);
    height = fields.S32(22);
    if (fields.U16(26) != 1) return std::nullopt;
    header.bits = fields.U16(28);
    if (info_size >= 20) header.compression = fields.U32(30);
    if (info_size >= 36) colors_used = fields.U32(46);
    // The colour masks follow a 40-byte header; longer headers hold them.
    if (info_size == 40 && header.compression == kBitFields) masks = 12;
    if (info_size == 40 && header.compression == kAlphaBitFields) masks = 16;
  } else {
    return std::nullopt;
  }
  // A negative height is a picture stored from the top row down.
  if (height == 0 || height == INT32_MIN) return std::nullopt;
  header.height = static_cast<std::uint64_t>(height < 0 ? -height : height);
  if (header.width == 0) return std::nullopt;

  const std::uint32_t bits = header.bits;
  switch (header.compression) {
    case kRgb:
      if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::nullopt;
      break;
    case kRle8:
      if (bits != 8) return std::nullopt;
      break;
    case kRle4:
      if (bits != 4) return std::nullopt;
      break;
    case kBitFields:
    case kAlphaBitFields:
      if (bits != 16 && bits != 32) return std::nullopt;
      break;
    default:
      return std::nullopt;  // JPEG or PNG inside, or no compression known
  }
  std::uint64_t colors = 0;
  if (bits <= 8) {
    colors = colors_used != 0 ? colors_used : std::uint64_t{1} << bits;
    if (colors > std::uint64_t{1} << bits) return std::nullopt;
  }
  header.palette_end = kFileHeaderSize + info_size + masks + colors * palette_entry;
  if (header.palette_end > bytes.size() || header.data_offset > bytes.size() ||
      header.data_offset < kFileHeaderSize + info_size) {
    return std::nullopt;
  }
  return header;
}

/// Whether the rows of an uncompressed picture are all there (the last one may lack its
/// padding, as some writers leave it out).
bool HoldsRows(std::string_view bytes, const BmpHeader& header) {
  const std::uint64_t row_bits = header.width * header.bits;
  const std::uint64_t stride = (row_bits + 31) / 32 * 4;
  const std::uint64_t available = bytes.size() - header.data_offset;
  return stride * (header.height - 1) + (row_bits + 7) / 8 <= available;
}

/// Whether run-length data draws inside the picture and ends where the picture does: with
/// its end mark, or with its last row drawn.
bool HoldsRuns(std::string_view bytes, const BmpHeader& header) {
  const Fields fields(bytes);
  const bool four_bits = header.compression == kRle4;
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  std::size_t at = header.data_offset;
  while (at + 2 <= bytes.size()) {
    const std::uint32_t count = fields.U16(at) & 0xFF;
    const std::uint32_t value = fields.U16(at) >> 8;
    at += 2;
    if (count > 0) {  // a run of one colour
      x += count;
    } else if (value == 0) {  // end of a row
      x = 0;
      ++y;
    } else if (value == 1) {  // end of the picture
      return true;
    } else if (value == 2) {  // a jump right and down
      if (at + 2 > bytes.size()) return false;
      x += fields.U16(at) & 0xFF;
      y += fields.U16(at) >> 8;
      at += 2;
    } else {  // `value` pixels given one by one, padded to an even number of bytes
      const std::uint64_t length = four_bits ? (value + 1) / 2 : value;
      at += static_cast<std::size_t>((length + 1) / 2 * 2);
      if (at > bytes.size()) return false;
      x += value;
    }
    if (x > header.width || y > header.height || (y == header.height && x > 0)) return false;
  }
  return y == header.height || (y + 1 == header.height && x == header.width);
}

}  // namespace

ImageFile DecodeBmp(std::string_view bytes) {
  const std::optional<BmpHeader> header = ReadHeader(bytes);
  if (!header) return DamagedPicture("bmp");
  if (HasTooManyPixels(header->width, header->height)) {
    return PictureOf(ImageFile::State::kTooLarge, "bmp", header->width, header->height);
  }
  const bool whole = header->compression == kRle8 || header->compression == kRle4
                         ? HoldsRuns(bytes, *header)
                         : HoldsRows(bytes, *header);
  if (!whole) return DamagedPicture("bmp", header->width, header->height);
  return PictureOf(ImageFile::State::kPicture, "bmp", header->width, header->height);
}

}  // namespace emoconv::imaging
