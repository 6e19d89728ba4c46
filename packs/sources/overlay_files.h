// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "packs/model/pack.h"

namespace emoconv {

/// The files of a pack with one file's bytes given instead: a definition file as the user has
/// changed it, read with the pack's own pictures. The file is added when the pack lacks it.
class OverlayFiles : public PackFiles {
 public:
  OverlayFiles(std::unique_ptr<PackFiles> base, std::string path, std::string bytes);

  std::vector<std::string> List() const override;
  Read ReadFile(std::string_view path, std::size_t limit) const override;

 private:
  std::unique_ptr<PackFiles> base_;
  std::string path_;
  std::string bytes_;
};

}  // namespace emoconv
