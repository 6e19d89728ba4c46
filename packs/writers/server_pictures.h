// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "conversion/image_file.h"
#include "packs/writers/pack_writer.h"

namespace emoconv {

/// What a server takes as an emoji's picture.
struct ServerPictureRules {
  /// As `ImageFile::format` names them; empty: every picture whose format is recognised.
  std::initializer_list<std::string_view> formats;
  std::size_t most_bytes = 0;     ///< 0: no bound
  std::size_t most_pixels = 0;    ///< 0: no bound
  std::size_t advised_bytes = 0;  ///< past it, a mild note; 0: none
  /// A picture of another format gets a mild note; empty: none.
  std::initializer_list<std::string_view> advised_formats = {};
};

/// Whether a server of `rules` takes the picture `image` of `size` bytes, with a note (from
/// `base`) for each rule it breaks and for advice it passes.
bool TakesServerPicture(const ServerPictureRules& rules, const ImageFile& image, std::size_t size,
                        const WriteNote& base, std::vector<WriteNote>& notes);

}  // namespace emoconv
