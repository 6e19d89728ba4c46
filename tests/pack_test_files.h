// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "packs/pack.h"
#include "packs/pack_writer.h"

namespace emoconv {

/// A pack's files held in memory.
class MemoryPackFiles : public PackFiles {
 public:
  explicit MemoryPackFiles(std::map<std::string, std::string> files) : files_(std::move(files)) {}

  std::vector<std::string> List() const override {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : files_) paths.push_back(path);
    return paths;
  }

  Read ReadFile(std::string_view path, std::size_t limit) const override {
    Read read;
    const auto found = files_.find(std::string(path));
    if (found == files_.end()) {
      read.result = Read::Result::kMissing;
    } else if (found->second.size() > limit) {
      read.result = Read::Result::kTooLarge;
    } else {
      read.bytes = found->second;
    }
    return read;
  }

 private:
  std::map<std::string, std::string> files_;
};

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
