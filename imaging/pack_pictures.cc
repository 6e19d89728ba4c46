// SPDX-License-Identifier: MIT
#include "imaging/pack_pictures.h"

#include "imaging/picture_bytes.h"

namespace emoconv::imaging {

ImageFile PackPictureInspector::Inspect(std::string_view bytes) {
  return InspectPictureBytes(bytes);
}

}  // namespace emoconv::imaging
