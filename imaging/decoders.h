// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/image_file.h"
#include "imaging/picture_limits.h"

namespace emoconv::imaging {

// Each decodes the whole picture in `bytes`, which begin like its format: a picture with its
// size, a damaged one (with the size its header gives when the header is whole), or one too
// large. A picture is damaged only where a viewer cannot show all of it: bytes after its last
// pixel, or an end mark missing after it, are no damage. None decodes more pixels than
// "picture_limits.h" allows, and none prints a message. Each takes the pixels it decodes from
// `allowance` before decoding them (each pass or scan over the picture again); when too few are
// left, the picture is not checked. A BMP's check reads its bytes and decodes no pixel, so it
// takes none.
ImageFile DecodePng(std::string_view bytes, PixelAllowance& allowance);
ImageFile DecodeGif(std::string_view bytes, PixelAllowance& allowance);
ImageFile DecodeJpeg(std::string_view bytes, PixelAllowance& allowance);
ImageFile DecodeBmp(std::string_view bytes);

/// A picture in `format` of `width` × `height` pixels, in `state`.
inline ImageFile PictureOf(ImageFile::State state, std::string_view format, std::uint64_t width,
                           std::uint64_t height) {
  return {state,
          std::string(format),
          {},
          static_cast<std::size_t>(width),
          static_cast<std::size_t>(height)};
}

/// A picture in `format` that cannot be decoded whole: of `width` × `height` pixels when its
/// header is whole, else of no known size.
inline ImageFile DamagedPicture(std::string_view format, std::uint64_t width = 0,
                                std::uint64_t height = 0) {
  return PictureOf(ImageFile::State::kDamaged, format, width, height);
}

/// A picture in `format` of `width` × `height` pixels that was not decoded: the pixels allowed
/// were spent.
inline ImageFile NotChecked(std::string_view format, std::uint64_t width, std::uint64_t height) {
  return PictureOf(ImageFile::State::kNotChecked, format, width, height);
}

/// Whether a picture of `width` × `height` has more pixels than one is decoded with.
inline bool HasTooManyPixels(std::uint64_t width, std::uint64_t height) {
  return width > kLargestPixelCount || height > kLargestPixelCount ||
         width * height > kLargestPixelCount;
}

}  // namespace emoconv::imaging
