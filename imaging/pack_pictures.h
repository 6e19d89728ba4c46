// SPDX-License-Identifier: MIT
#pragma once

#include <absl/container/flat_hash_map.h>

#include <cstdint>
#include <string_view>
#include <utility>

#include "imaging/picture_bytes_inspector.h"
#include "imaging/picture_limits.h"

namespace emoconv::imaging {

/// Opens the pictures of one pack, held in memory, with `InspectPictureBytes`. The same bytes
/// under many names, or asked for by the check and again by a writer, are decoded once, and all
/// the pictures together decode at most `kPackPixelBudget` pixels: past it, a picture is not
/// checked.
class PackPictureInspector : public PictureBytesInspector {
 public:
  explicit PackPictureInspector(std::uint64_t pixel_budget = kPackPixelBudget)
      : allowance_(pixel_budget) {}

  ImageFile Inspect(std::string_view bytes) override;

 private:
  /// The bytes' length and 128-bit XXH3 hash: a fingerprint that tells pictures apart.
  using Fingerprint = std::pair<std::uint64_t, std::pair<std::uint64_t, std::uint64_t>>;

  PixelAllowance allowance_;
  absl::flat_hash_map<Fingerprint, ImageFile> seen_;
};

}  // namespace emoconv::imaging
