// SPDX-License-Identifier: MIT
// Every format written and read back gives the same emoticons: the texts in order and the same
// picture bytes, for texts that the format can hold; the others are named by the writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "packs/model/pack_reading.h"
#include "packs/pipeline/open_pack.h"
#include "packs/pipeline/pack_export.h"
#include "tests/pack_test_files.h"

namespace emoconv {
namespace {

namespace fs = std::filesystem;

struct Tricky {
  const char* name;
  std::string text;
};

const std::vector<Tricky>& TrickyTexts() {
  static const std::vector<Tricky> texts = {
      {"LessThan", "<3"},
      {"Ampersand", "a&b"},
      {"DoubleQuotes", "\"q\""},
      {"Apostrophe", "it's"},
      {"Backslash", "back\\slash"},
      {"Blank", "two words"},
      {"TwoBlanks", "a  b"},
      {"TrailingBlank", "trail "},  // last on a Pidgin line: "trail\ " at its very end
      {"LeadingBlank", " lead"},
      {"TrailingBackslash", "trail\\"},
      {"Percent", "100%"},
      {"MirandaBlank", "%%_%%"},
      {"NumberReference", "&#38;"},
      {"SectionLike", "[x]"},
      {"CommentLike", "#x"},
      {"HiddenLike", "! x"},
      {"PolishLetters", "\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"},
      {"Emoji", "\xF0\x9F\x98\x80"},
  };
  return texts;
}

// The texts that a format cannot hold, by the format's name and the text's name.
bool Refuses(const std::string& format, const std::string& text) {
  if (format == "zelvo") return text == "Emoji";
  if (format == "definitions") return text == "Emoji" || text == "DoubleQuotes";
  return false;
}

struct RoundTripCase {
  std::string format;
  std::string archive;  ///< empty: a folder
};

class RoundTrip : public testing::TestWithParam<RoundTripCase> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("emoconv-round-trip-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_P(RoundTrip, EveryTrickyTextComesBackOrIsNamed) {
  const RoundTripCase& param = GetParam();
  Pack pack;
  pack.info = {"Round & \"trip\"", "Me", "Tricky texts", "1.0"};
  std::map<std::string, std::string> pictures;
  for (const Tricky& tricky : TrickyTexts()) {
    const std::string picture = std::string(tricky.name) + ".gif";
    pack.emoticons.push_back({{":" + std::string(tricky.name), tricky.text}, picture, {}, false});
    pictures[picture] = GifHeader(16, 16, tricky.name[0]);
  }
  const MemoryPackFiles files(pictures);
  GifHeaderInspector inspector;

  ExportRequest request;
  request.format = param.format;
  request.to_folder = param.archive.empty();
  request.path = (folder_ / (param.archive.empty() ? "pack" : "pack" + param.archive)).string();
  const ExportResult result = ExportPack(pack, files, request, inspector);
  ASSERT_EQ(result.status, ExportResult::Status::kWritten);

  std::vector<std::string> refused;
  for (const WriteNote& note : result.notes) {
    // A Miranda set's header cannot hold the name's double quotes: named, not a text.
    if (note.kind != WriteNoteKind::kInfoChanged) refused.push_back(note.text);
  }
  std::vector<std::string> expected_refused;
  for (const Tricky& tricky : TrickyTexts()) {
    if (Refuses(param.format, tricky.name)) expected_refused.push_back(tricky.text);
  }
  EXPECT_EQ(refused, expected_refused);

  // Every folder or archive written is read back as what it is, its format found unasked.
  PackFailure failure;
  const std::optional<OpenedPack> opened = OpenPack(request.path, std::nullopt, failure);
  ASSERT_TRUE(opened) << failure.detail;
  EXPECT_EQ(PackFormatName(opened->format), param.format);
  const PackReading reading = ReadPack(*opened);
  ASSERT_FALSE(reading.failure) << reading.failure->detail;
  ASSERT_EQ(reading.pack.emoticons.size(), TrickyTexts().size());
  for (std::size_t i = 0; i < TrickyTexts().size(); ++i) {
    const Tricky& tricky = TrickyTexts()[i];
    std::vector<std::string> texts = {":" + std::string(tricky.name)};
    if (!Refuses(param.format, tricky.name)) texts.push_back(tricky.text);
    EXPECT_EQ(reading.pack.emoticons[i].texts, texts) << tricky.name;
    const PackFiles::Read read =
        opened->files->ReadFile(reading.pack.emoticons[i].picture, 1 << 20);
    EXPECT_EQ(read.bytes, GifHeader(16, 16, tricky.name[0])) << tricky.name;
  }
}

std::vector<RoundTripCase> Cases() {
  std::vector<RoundTripCase> cases;
  for (const PackFormatEntry& entry : PackFormats()) {
    // The servers' formats hold shortcodes alone: their round trips are in fediverse_test.cc.
    const bool servers = entry.format == PackFormat::kMastodon ||
                         entry.format == PackFormat::kMisskey ||
                         entry.format == PackFormat::kPleroma;
    if (entry.writer != nullptr && !servers) cases.push_back({std::string(entry.name), ""});
  }
  cases.push_back({"pidgin", ".tar.gz"});
  cases.push_back({"xmpp", ".jisp"});
  cases.push_back({"adium", ".zip"});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<RoundTripCase>& info) {
                           std::string name = info.param.format + info.param.archive;
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace emoconv
