// SPDX-License-Identifier: MIT
#include "imaging/pack_pictures.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "imaging/picture_bytes.h"

namespace emoconv::imaging {

ImageFile PackPictureInspector::Inspect(std::string_view bytes) {
  const XXH128_hash_t hash = XXH3_128bits(bytes.data(), bytes.size());
  const Fingerprint fingerprint{bytes.size(), {hash.high64, hash.low64}};
  if (const auto seen = seen_.find(fingerprint); seen != seen_.end()) return seen->second;
  ImageFile file = InspectPictureBytes(bytes, allowance_);
  // A picture not checked stays so: the allowance never grows.
  seen_.emplace(fingerprint, file);
  return file;
}

}  // namespace emoconv::imaging
