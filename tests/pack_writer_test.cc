// SPDX-License-Identifier: MIT
#include "packs/pack_writer.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "packs/pack_archive.h"
#include "tests/pack_test_files.h"

namespace emoconv {
namespace {

Pack ThreeEmoticons() {
  Pack pack;
  pack.info = {"Demo & Co", "Me <me@example.org>", "Three faces", "1.2"};
  pack.emoticons = {
      {{":-)", ":)"}, "faces/smile.gif", {}, false},
      {{";-)", "wink wink"}, "wink.gif", {}, true},
      {{"<3", "&", "100%"}, "heart.gif", {}, false},
  };
  return pack;
}

MemoryPackFiles ThreeFiles() {
  return MemoryPackFiles({{"faces/smile.gif", GifHeader(15, 17, 's')},
                          {"wink.gif", GifHeader(16, 16, 'w')},
                          {"heart.gif", GifHeader(19, 18, 'h')}});
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct GoldenCase {
  PackFormat format;
  const char* golden;
};

class GoldenPack : public testing::TestWithParam<GoldenCase> {};

// Each format's definition file for the same three emoticons, byte for byte. The golden files
// were checked by eye against each format's documentation; EMOCONV_UPDATE_GOLDEN=1 rewrites them.
TEST_P(GoldenPack, DefinitionFileMatchesItsGoldenFile) {
  GifHeaderInspector inspector;
  WriteSettings settings;
  settings.inspector = &inspector;
  const MemoryPackFiles files = ThreeFiles();
  const WrittenPack written = WritePack(ThreeEmoticons(), GetParam().format, files, settings);
  ASSERT_EQ(written.files.size(), 4u);
  const std::string path = std::string(EMOCONV_TEST_DATA_DIR) + "/packs/" + GetParam().golden;
  if (std::getenv("EMOCONV_UPDATE_GOLDEN"))
    std::ofstream(path, std::ios::binary) << written.files[0].bytes;
  EXPECT_EQ(written.files[0].bytes, ReadWhole(path));
  EXPECT_EQ(written.files[0].path, DefinitionFileName(GetParam().format, ThreeEmoticons().info));
  // Pictures lie flat beside it, their bytes unchanged.
  EXPECT_EQ(written.files[1].path, "smile.gif");
  EXPECT_EQ(written.files[1].bytes, GifHeader(15, 17, 's'));
  EXPECT_EQ(written.files[3].path, "heart.gif");
  EXPECT_EQ(written.files[3].bytes, GifHeader(19, 18, 'h'));
}

INSTANTIATE_TEST_SUITE_P(Formats, GoldenPack,
                         testing::Values(GoldenCase{PackFormat::kPidgin, "three.theme"},
                                         GoldenCase{PackFormat::kAdium, "three.plist"},
                                         GoldenCase{PackFormat::kXmpp, "three.icondef.xml"},
                                         GoldenCase{PackFormat::kKde, "three.emoticons.xml"},
                                         GoldenCase{PackFormat::kMiranda, "three.msl"},
                                         GoldenCase{PackFormat::kPhpbb, "three.pak"},
                                         GoldenCase{PackFormat::kZelvo, "three.lst"},
                                         GoldenCase{PackFormat::kDefinitions, "three.txt"}),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                           std::string name = info.param.golden;
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace emoconv
