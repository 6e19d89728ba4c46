// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "packs/check/pack_check.h"

namespace emoconv::cli {

/// Tells what a pack's picture is from its bytes with the program's picture inspector, so that
/// pictures inside an archive are checked as files beside a list are.
class PackPictureInspector : public PictureBytesInspector {
 public:
  ImageFile Inspect(std::string_view bytes) override;
};

}  // namespace emoconv::cli
