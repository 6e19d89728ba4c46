// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "conversion/image_file.h"

namespace emoconv {

/// Tells what a picture held in memory is. Abstract so that pack readers, writers and the check
/// stay free of picture readers: the callers bring one, and tests a stand-in.
class PictureBytesInspector {
 public:
  virtual ~PictureBytesInspector() = default;

  /// What `bytes` are: the format from their first bytes and the size in pixels.
  virtual ImageFile Inspect(std::string_view bytes) = 0;
};

}  // namespace emoconv
