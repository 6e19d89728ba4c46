// SPDX-License-Identifier: MIT
#include "imaging/picture_bytes.h"

#include <string>

#include "imaging/decoders.h"
#include "imaging/picture_format.h"
#include "imaging/picture_limits.h"

namespace emoconv::imaging {

ImageFile InspectPictureBytes(std::string_view bytes) {
  // One picture alone decodes no more than its own bounds allow.
  PixelAllowance allowance(kLargestDecodedPixelCount);
  return InspectPictureBytes(bytes, allowance);
}

ImageFile InspectPictureBytes(std::string_view bytes, PixelAllowance& allowance) {
  if (bytes.empty()) return {ImageFile::State::kEmpty, {}, {}};
  if (bytes.size() > kLargestPictureFile) return InspectTooLargeFile(bytes);
  const std::string_view format = PictureFormatOf(bytes);
  if (format.empty()) return {ImageFile::State::kNotAPicture, {}, {}};
  if (format == "png") return DecodePng(bytes, allowance);
  if (format == "gif") return DecodeGif(bytes, allowance);
  if (format == "jpeg") return DecodeJpeg(bytes, allowance);
  if (format == "bmp") return DecodeBmp(bytes);
  // A format that programs showing emoticons do not read: recognising it is enough.
  return {ImageFile::State::kPicture, std::string(format), {}};
}

ImageFile InspectTooLargeFile(std::string_view head) {
  const std::string_view format = PictureFormatOf(head);
  if (format.empty()) return {ImageFile::State::kNotAPicture, {}, {}};
  return {ImageFile::State::kTooLarge, std::string(format), {}};
}

}  // namespace emoconv::imaging
