// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "packs/model/pack.h"
#include "packs/writers/pack_writer.h"
#include "tests/pack_fixtures.h"

namespace emoconv {

/// A pack's files held in memory: the readers' tests' own.
using MemoryPackFiles = pack_test::MemoryFiles;

/// A GIF's first bytes with its size: enough for the stand-in inspector.
inline std::string GifHeader(unsigned width, unsigned height, char tag) {
  std::string bytes = "GIF89a";
  bytes += static_cast<char>(width & 0xFF);
  bytes += static_cast<char>(width >> 8);
  bytes += static_cast<char>(height & 0xFF);
  bytes += static_cast<char>(height >> 8);
  bytes += tag;
  return bytes;
}

/// Reads the size from a GIF's or a PNG's header; anything else is no picture.
class GifHeaderInspector : public PictureBytesInspector {
 public:
  ImageFile Inspect(std::string_view bytes) override {
    ImageFile file;
    const auto byte = [&](std::size_t at) -> std::size_t {
      return static_cast<unsigned char>(bytes[at]);
    };
    if (bytes.substr(0, 4) == "GIF8" && bytes.size() >= 10) {
      file.format = "gif";
      file.width = byte(6) | byte(7) << 8;
      file.height = byte(8) | byte(9) << 8;
    } else if (bytes.substr(0, 8) == "\x89PNG\r\n\x1A\n" && bytes.size() >= 24) {
      file.format = "png";
      file.width = byte(16) << 24 | byte(17) << 16 | byte(18) << 8 | byte(19);
      file.height = byte(20) << 24 | byte(21) << 16 | byte(22) << 8 | byte(23);
    } else {
      file.state = ImageFile::State::kNotAPicture;
    }
    return file;
  }
};

}  // namespace emoconv
