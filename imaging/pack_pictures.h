// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "imaging/picture_bytes_inspector.h"

namespace emoconv::imaging {

/// Opens the pictures of a pack, held in memory, with `InspectPictureBytes`.
class PackPictureInspector : public PictureBytesInspector {
 public:
  ImageFile Inspect(std::string_view bytes) override;
};

}  // namespace emoconv::imaging
