// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "packs/pack_check.h"

namespace emoconv::cli {

/// Tells what a picture's bytes are with Qt's picture readers, as the check of lists opens
/// files: the format from the first bytes, the size from the header, nothing decoded.
class QtPictureBytesInspector : public PictureBytesInspector {
 public:
  ImageFile Inspect(std::string_view bytes) override;
};

}  // namespace emoconv::cli
