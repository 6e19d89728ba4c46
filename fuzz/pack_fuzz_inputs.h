// SPDX-License-Identifier: MIT
// What the pack fuzzers and the program writing their seeds agree on: which format the first
// byte of a definition file's input picks, where that file lies, and the pack around it.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "packs/pipeline/pack_formats.h"
#include "tests/pack_fixtures.h"

namespace emoconv::fuzz {

/// The formats read from a definition file, in the order the first byte picks them: every
/// format of the table that has one (all but a bare folder of pictures).
inline const std::vector<PackFormat>& DefinitionFormats() {
  static const std::vector<PackFormat> formats = [] {
    std::vector<PackFormat> found;
    for (const PackFormatEntry& entry : PackFormats()) {
      if (entry.format != PackFormat::kFolder) found.push_back(entry.format);
    }
    return found;
  }();
  return formats;
}

/// The first byte of an input that picks `format`.
inline char SelectorOf(PackFormat format) {
  const std::vector<PackFormat>& formats = DefinitionFormats();
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (formats[i] == format) return static_cast<char>(i);
  }
  return 0;
}

/// Where the definition file of `format` lies in the pack: in a folder, so that picture names
/// may lead up to the pack's top and past it, under the name the format's writer gives it.
inline std::string DefinitionPath(PackFormat format) {
  PackInfo info;
  info.name = "set";
  return "set/" + DefinitionFileName(format, info);
}

/// The pack's other files: pictures under the names the seeds use, one that is no picture, one
/// beside the pack's folder and one below it.
inline std::unique_ptr<PackFiles> PicturesAround() {
  using pack_test::kGif;
  return std::make_unique<pack_test::MemoryFiles>(std::map<std::string, std::string>{
      {"set/smile.gif", kGif},
      {"set/smile.png", kGif},
      {"set/a.png", kGif},
      {"set/blink.gif", kGif},
      {"set/still.png", kGif},
      {"set/oczko.png", kGif},
      {"set/sub/wink.gif", kGif},
      {"set/broken.png", "png"},
      {"top.gif", kGif},
  });
}

}  // namespace emoconv::fuzz
