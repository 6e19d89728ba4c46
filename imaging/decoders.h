// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/image_file.h"
#include "imaging/picture_limits.h"

namespace emoconv::imaging {

// Each decodes the whole picture in `bytes`, which begin like its format: a picture with its
// size, a damaged one, or one too large. None decodes more pixels than "picture_limits.h"
// allows, and none prints a message.
ImageFile DecodePng(std::string_view bytes);
ImageFile DecodeGif(std::string_view bytes);
ImageFile DecodeJpeg(std::string_view bytes);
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

/// A picture in `format` that cannot be decoded.
inline ImageFile DamagedPicture(std::string_view format) {
  return {ImageFile::State::kDamaged, std::string(format), {}};
}

/// Whether a picture of `width` × `height` has more pixels than one is decoded with.
inline bool HasTooManyPixels(std::uint64_t width, std::uint64_t height) {
  return width > kLargestPixelCount || height > kLargestPixelCount ||
         width * height > kLargestPixelCount;
}

}  // namespace emoconv::imaging
