// SPDX-License-Identifier: MIT
// Excerpts of real sets' definition files (tests/data/real, where each comes from) read by
// emoconv's readers and checked: the emoticons, their places and the findings, all written
// down by hand from reading the files. The pictures are small ones made here.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "packs/check/pack_check.h"
#include "packs/pipeline/open_pack.h"
#include "packs/pipeline/pack_formats.h"
#include "tests/file_bytes.h"
#include "tests/pack_fixtures.h"
#include "tests/sample_pictures.h"

namespace emoconv {
namespace {

// Each reader's emoticon is reduced to the four things the rows write down by hand. The picture
// name is as the file gives it, the texts are in the file's order, the line counts from 1 in the
// definition file, and hidden is the reader's flag. Equality needs all four, so a text out of
// order or an emoticon one line off fails the row.
struct Emoticon {
  std::string picture;
  std::vector<std::string> texts;
  std::size_t line = 0;
  bool hidden = false;

  bool operator==(const Emoticon& other) const {
    return picture == other.picture && texts == other.texts && line == other.line &&
           hidden == other.hidden;
  }
};

// Lets gtest print an emoticon that failed to match, as its line, picture and bracketed texts.
void PrintTo(const Emoticon& emoticon, std::ostream* out) {
  *out << "line " << emoticon.line << " " << emoticon.picture
       << (emoticon.hidden ? " (hidden)" : "") << ":";
  for (const std::string& text : emoticon.texts) *out << " [" << text << "]";
}

/// A finding as (kind, file, line) with the text it names, if any.
struct Finding {
  PackFindingKind kind;
  std::string file;
  std::size_t line;
  std::string text;

  bool operator==(const Finding& other) const {
    return kind == other.kind && file == other.file && line == other.line && text == other.text;
  }
};

// The kind is printed as its number, since only the enum value is at hand here.
void PrintTo(const Finding& finding, std::ostream* out) {
  *out << "kind " << static_cast<int>(finding.kind) << " at " << finding.file << ":" << finding.line
       << " [" << finding.text << "]";
}

// One row per real set. Its name becomes the test's name, and emoticons and findings are both
// compared in order.
struct RealPack {
  const char* name;
  const char* folder;  ///< under tests/data/real
  std::string definition_file;
  PackFormat format;
  std::vector<Emoticon> emoticons;
  std::vector<Finding> findings;  ///< the reader's and the check's, in the pack's order
};

void PrintTo(const RealPack& pack, std::ostream* out) { *out << pack.name; }

// Short names for the two kinds most rows use, to keep the table readable.
constexpr auto kNotStorable = PackFindingKind::kTextNotStorable;
constexpr auto kRepeated = PackFindingKind::kRepeatedText;

const std::vector<RealPack>& Packs() {
  static const std::vector<RealPack> packs = {
      {"pidgin_default",
       "pidgin-default",
       "theme",
       PackFormat::kPidgin,
       {{"smile.png", {":)", ":-)"}, 8},
        {"thinking.png", {":-/", ":-\\"}, 9},
        {"skywalker.png", {"C:-)", "c:-)", "C:)", "c:)"}, 10, true},
        {"smile.png", {":)", ":-)"}, 14},
        {"yawn.png", {"|-)"}, 15},
        {"console.png", {"(xx)", "(XX)"}, 18},
        {"smile.png", {"/微笑", "/:)", "/wx", "/small_smile"}, 22},
        {"thinking.png", {":-\\", ":-/"}, 27},
        {"good.png", {"*THUMBS UP*"}, 28},
        {"nailbiting.png", {":-SS", ":-Ss", ":-sS", ":-ss"}, 33}},
       {{kNotStorable, "theme", 22, "/微笑"}}},
      {"kde_breeze",
       "kde-breeze",
       "emoticons.xml",
       PackFormat::kKde,
       {{"face-angel.png", {"O:)", "O-)", "0:)", "😇"}, 3},
        {"face-angry.png", {"X-(", ":-@", ":@", ">:("}, 9},
        {"face-clown.png", {":o)", "*<:o)", "(c:>*"}, 15},
        {"face-sick.png", {":-&", "+o("}, 20},
        {"face-worried.png", {">w<", "/00\\"}, 24}},
       {{kNotStorable, "emoticons.xml", 3, "😇"}}},
      {"psi_default",
       "psi-default",
       "icondef.xml",
       PackFormat::kXmpp,
       {{"smile.png", {"😊", ":-)", ":)"}, 13},
        {"frow.png", {"☹️", ":-(", ":("}, 20},
        {"unhappy.png", {"😞", ":-(", ":("}, 27},
        {"yes.png", {"👍", "(Y)", "(y)"}, 34}},
       {{kNotStorable, "icondef.xml", 13, "😊"},
        {kNotStorable, "icondef.xml", 20, "☹️"},
        {kNotStorable, "icondef.xml", 27, "😞"},
        {kRepeated, "icondef.xml", 27, ":-("},
        {kRepeated, "icondef.xml", 27, ":("},
        // Every text of unhappy.png gone: its emoji and the two frow.png had first.
        {PackFindingKind::kPictureWithoutText, "icondef.xml", 27, ""},
        {kNotStorable, "icondef.xml", 34, "👍"}}},
      {"adium_default",
       "adium-default",
       "Emoticons.plist",
       PackFormat::kAdium,
       {{"Baring Teeth.png", {"8o|"}, 9},
        {"Disappointed.png", {":|", ":-|"}, 18},
        {"I Don't Know.png", {":/", ":\\"}, 28},
        {"Sad.png", {":-(", "´´"}, 38},
        {"Surprised.png", {":-O", "O=", "O=", "O.O"}, 48},
        {"Thinking.png", {"*-)", ":|", ":-|"}, 60}},
       {{kRepeated, "Emoticons.plist", 60, ":|"}, {kRepeated, "Emoticons.plist", 60, ":-|"}}},
  };
  return packs;
}

class RealPacks : public testing::TestWithParam<RealPack> {};

TEST_P(RealPacks, ReadAsTheFileSays) {
  const RealPack& row = GetParam();
  // The definition is read from the real file in the test data folder.
  const std::string definition = scratch::ReadBytes(std::string(EMOCONV_TEST_DATA_DIR) + "/real/" +
                                                    row.folder + "/" + row.definition_file);
  // An empty read stops the row here, before format detection and the readers run on nothing.
  ASSERT_FALSE(definition.empty());
  // Detection is given both the file name and its bytes.
  EXPECT_EQ(DetectFileFormat(row.definition_file, definition), row.format);

  // The pack is served from memory. It holds the definition and a 2 × 2 PNG under every picture
  // name the expected rows give, so each named picture exists. A picture named twice, as smile.png
  // in the pidgin row, is one entry.
  std::map<std::string, std::string> files = {{row.definition_file, definition}};
  for (const Emoticon& emoticon : row.emoticons) {
    files[emoticon.picture] = samples::PngPicture(2, 2);
  }
  // The opened pack is put together by hand, with the format taken from the row rather than
  // detected.
  OpenedPack opened;
  opened.files = std::make_unique<pack_test::MemoryFiles>(files);
  opened.definition_file = row.definition_file;
  opened.format = row.format;
  const PackReading reading = ReadPack(opened);
  // The streamed message dereferences failure, but gtest builds it only when the assertion fails,
  // that is when a failure is present.
  ASSERT_FALSE(reading.failure) << reading.failure->detail << " at line " << reading.failure->line;

  std::vector<Emoticon> emoticons;
  for (const PackEmoticon& emoticon : reading.pack.emoticons) {
    // Every emoticon's place must be in the definition file itself.
    EXPECT_EQ(emoticon.place.file, row.definition_file);
    emoticons.push_back({emoticon.picture, emoticon.texts, emoticon.place.line, emoticon.hidden});
  }
  EXPECT_EQ(emoticons, row.emoticons);

  std::vector<Finding> findings;
  // The check is run with default options on the same in-memory files the reader saw. Its findings
  // include the reader's, in the order CheckPack gives them.
  for (const PackFinding& finding : CheckPack(reading, *opened.files, {}).findings) {
    findings.push_back({finding.kind, finding.place.file, finding.place.line, finding.text});
  }
  EXPECT_EQ(findings, row.findings);
}

// Row names become the test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sets, RealPacks, testing::ValuesIn(Packs()),
                         [](const testing::TestParamInfo<RealPack>& info) {
                           return std::string(info.param.name);
                         });

// What the sets say about themselves, where the format has it.
TEST(RealPacks, ThePsiSetNamesItself) {
  // Only the definition is served here, with no pictures, since just the set's own name, version,
  // description and author are read back.
  const std::string definition =
      scratch::ReadBytes(std::string(EMOCONV_TEST_DATA_DIR) + "/real/psi-default/icondef.xml");
  OpenedPack opened;
  opened.files = std::make_unique<pack_test::MemoryFiles>(
      std::map<std::string, std::string>{{"icondef.xml", definition}});
  opened.definition_file = "icondef.xml";
  opened.format = PackFormat::kXmpp;
  const PackInfo info = ReadPack(opened).pack.info;
  EXPECT_EQ(info.name, "Telegram icon pack");
  EXPECT_EQ(info.version, "1.1");
  EXPECT_EQ(info.description, "Default Psi 1.4 iconset");
  EXPECT_EQ(info.author, "Telegram LLC");
}

}  // namespace
}  // namespace emoconv
