// SPDX-License-Identifier: MIT
// Any bytes in: the picture inspector must not crash, print or overrun its bounds, and what it
// says must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "imaging/picture_bytes.h"
#include "imaging/picture_limits.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const emoconv::ImageFile file = emoconv::imaging::InspectPictureBytes(bytes);
  using State = emoconv::ImageFile::State;
  Require(file.state != State::kUnreadable);
  Require((file.state == State::kEmpty) == bytes.empty());
  Require(file.format.empty() ==
          (file.state == State::kEmpty || file.state == State::kNotAPicture));
  if (file.state == State::kPicture && emoconv::IsEmoticonFormat(file.format)) {
    Require(file.width > 0 && file.height > 0);
  }
  // A damaged picture's size comes from a whole header, or there is none.
  if (file.state == State::kDamaged) Require((file.width == 0) == (file.height == 0));
  if (file.state == State::kPicture || file.state == State::kDamaged) {
    Require(static_cast<std::uint64_t>(file.width) * file.height <=
            emoconv::imaging::kLargestPixelCount);
  }
  return 0;
}
