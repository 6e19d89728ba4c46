// SPDX-License-Identifier: MIT
#include "packs/sources/overlay_files.h"

#include <algorithm>

namespace emoconv {

// Base paths plus the given path at its sorted place, not repeated if already listed; lower_bound
// keeps the order only if the base's list is already sorted.
OverlayFiles::OverlayFiles(std::unique_ptr<PackFiles> base, std::string path, std::string bytes)
    : base_(std::move(base)), path_(std::move(path)), bytes_(std::move(bytes)) {}

std::vector<std::string> OverlayFiles::List() const {
  std::vector<std::string> paths = base_->List();
  const auto at = std::lower_bound(paths.begin(), paths.end(), path_);
  if (at == paths.end() || *at != path_) paths.insert(at, path_);
  return paths;
}

PackFiles::Read OverlayFiles::ReadFile(std::string_view path, std::size_t limit) const {
  // Every other path goes to the base; the given bytes over the limit are refused whole, never
  // cut.
  if (path != path_) return base_->ReadFile(path, limit);
  Read read;
  if (bytes_.size() > limit) {
    read.result = Read::Result::kTooLarge;
  } else {
    read.bytes = bytes_;
  }
  return read;
}

}  // namespace emoconv
