// SPDX-License-Identifier: MIT
#include "cli/picture_bytes.h"

#include "imaging/picture_bytes.h"

namespace emoconv::cli {

// Hands the bytes unchanged to the imaging library's inspector and returns its finding.
ImageFile PackPictureInspector::Inspect(std::string_view bytes) {
  return imaging::InspectPictureBytes(bytes);
}

}  // namespace emoconv::cli
