// SPDX-License-Identifier: MIT
// GIF pictures, every frame decoded by giflib a line at a time.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "imaging/decoders.h"

namespace emoconv::imaging {
namespace {

struct GifSource {
  std::string_view bytes;
  std::size_t at = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int length) {
  auto* source = static_cast<GifSource*>(gif->UserData);
  const std::size_t count =
      std::min(static_cast<std::size_t>(std::max(length, 0)), source->bytes.size() - source->at);
  std::memcpy(out, source->bytes.data() + source->at, count);
  source->at += count;
  return static_cast<int>(count);
}

struct CloseGif {
  void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

/// Reads the data blocks of an extension up to the empty block that ends them.
bool SkipExtension(GifFileType* gif) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  while (block != nullptr) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

/// Decodes the frame whose descriptor comes next, all its lines.
bool DecodeFrame(GifFileType* gif, std::vector<GifPixelType>& line) {
  const auto width = static_cast<std::size_t>(gif->Image.Width);
  const auto height = static_cast<std::size_t>(gif->Image.Height);
  if (width == 0 || height == 0) {
    // No pixels: the frame's data blocks end at once.
    GifByteType* block = nullptr;
    do {
      if (DGifGetCodeNext(gif, &block) == GIF_ERROR) return false;
    } while (block != nullptr);
    return true;
  }
  line.resize(width);
  for (std::size_t y = 0; y < height; ++y) {
    if (DGifGetLine(gif, line.data(), static_cast<int>(width)) == GIF_ERROR) return false;
  }
  return true;
}

}  // namespace

ImageFile DecodeGif(std::string_view bytes, PixelAllowance& allowance) {
  GifSource source;
  source.bytes = bytes;
  int error = 0;
  const std::unique_ptr<GifFileType, CloseGif> gif(DGifOpen(&source, ReadBytes, &error));
  if (gif == nullptr) return DamagedPicture("gif");
  const std::uint64_t width = static_cast<std::uint64_t>(std::max(gif->SWidth, 0));
  const std::uint64_t height = static_cast<std::uint64_t>(std::max(gif->SHeight, 0));
  if (width == 0 || height == 0) return DamagedPicture("gif");
  const ImageFile too_large = PictureOf(ImageFile::State::kTooLarge, "gif", width, height);
  if (HasTooManyPixels(width, height)) return too_large;
  const ImageFile damaged = DamagedPicture("gif", width, height);
  const ImageFile picture = PictureOf(ImageFile::State::kPicture, "gif", width, height);
  std::vector<GifPixelType> line;
  std::size_t frames = 0;
  std::uint64_t decoded = 0;
  // After a whole frame, the end of the file where the trailer belongs, a byte that begins no
  // block (a stray zero before the trailer, say) or a block cut short before any pixel of it
  // ends the picture: viewers show every frame before it, as the file holds no other.
  const auto ended = [&] { return frames > 0 ? picture : damaged; };
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return ended();
    switch (record) {
      case IMAGE_DESC_RECORD_TYPE: {
        // The header alone: giflib keeps nothing per frame then.
        if (DGifGetImageHeader(gif.get()) == GIF_ERROR) return ended();
        const std::uint64_t frame_width = static_cast<std::uint64_t>(gif->Image.Width);
        const std::uint64_t frame_height = static_cast<std::uint64_t>(gif->Image.Height);
        decoded += frame_width * frame_height;
        if (++frames > kMostFrames || HasTooManyPixels(frame_width, frame_height) ||
            decoded > kLargestDecodedPixelCount) {
          return too_large;
        }
        if (!allowance.Take(frame_width * frame_height)) return NotChecked("gif", width, height);
        // A frame whose pixels are cut short or spoilt shows half drawn, or not at all.
        if (!DecodeFrame(gif.get(), line)) return damaged;
        break;
      }
      case EXTENSION_RECORD_TYPE:
        if (!SkipExtension(gif.get())) return ended();
        break;
      case TERMINATE_RECORD_TYPE:
        return ended();
      default:
        return damaged;
    }
  }
}

}  // namespace emoconv::imaging
