// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/pack_write.h"
#include "tests/pack_test_files.h"

namespace emoconv::cli {
namespace {

namespace fs = std::filesystem;

// Opens in binary mode so bytes come back as stored; when the file cannot be opened the stream
// reads nothing and the result is an empty string.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets its own empty folder and a three-emoticon pack whose third picture, "sad.gif", is
// absent from files_, so every writer run has at least one note to make.
class PackWrite : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps separate test processes apart, and remove_all first clears what a run
    // that stopped before TearDown left behind.
    folder_ = fs::temp_directory_path() / ("emoconv-pack-write-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    pack_.info.name = "Demo";
    // The first emoticon has two texts and a picture in a subfolder, the second a single emoji
    // text, and the third names a picture the pack files lack.
    pack_.emoticons = {{{":)", ":-)"}, "faces/smile.gif", {}, false},
                       {{"\xF0\x9F\x98\x80"}, "grin.gif", {}, false},
                       {{":("}, "sad.gif", {}, false}};
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the writer; what it says goes to `said_`.
  int Write(const PackWriteRequest& request, std::string* out = nullptr) {
    // Both streams are temporary files, so output of any size can be read back after the call; the
    // stream's bytes reach out only when it is given, and said_ is replaced on every call.
    std::FILE* messages = std::tmpfile();
    std::FILE* stream = std::tmpfile();
    const int status =
        WritePackAs(pack_, files_, request, {}, inspector_, true, stream, messages).status;
    said_ = Contents(messages);
    if (out) *out = Contents(stream);
    std::fclose(messages);
    std::fclose(stream);
    return status;
  }

  // Rewinds first because the writer leaves the position at the end, and reads byte by byte to EOF
  // so NUL bytes are kept.
  static std::string Contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
  }

  fs::path folder_;
  Pack pack_;
  // Holds two of the three pictures the pack names; the two headers differ, so a byte comparison
  // shows which picture was copied where.
  MemoryPackFiles files_{std::map<std::string, std::string>{
      {"faces/smile.gif", GifHeader(15, 17, 's')}, {"grin.gif", GifHeader(16, 16, 'g')}}};
  GifHeaderInspector inspector_;
  std::string said_;
};

// The picture under "faces/" lands flat as "smile.gif". The tally traced: two emoticons survive,
// ":)", ":-)" and the emoji make three texts, two pictures are copied, and the missing picture is
// the one note.
TEST_F(PackWrite, FolderHoldsTheDefinitionFileAndEveryPictureItNames) {
  PackWriteRequest request;
  request.format = "xmpp";
  request.pack_dir = (folder_ / "out").string();
  ASSERT_EQ(Write(request), 0) << said_;
  EXPECT_EQ(ReadWhole(folder_ / "out" / "smile.gif"), GifHeader(15, 17, 's'));
  EXPECT_TRUE(fs::exists(folder_ / "out" / "grin.gif"));
  EXPECT_FALSE(fs::exists(folder_ / "out" / "sad.gif"));
  EXPECT_NE(ReadWhole(folder_ / "out" / "icondef.xml").find("<name>Demo</name>"),
            std::string::npos);
  EXPECT_NE(said_.find("picture \"sad.gif\" is not in the pack; its emoticon is left out"),
            std::string::npos)
      << said_;
  EXPECT_NE(said_.find("2 emoticons, 3 texts, 2 pictures written; 1 note above."),
            std::string::npos)
      << said_;
  // Nothing but the pack is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// Status 1 means the write was refused; the single entry left under folder_ shows that nothing was
// created beside "out".
TEST_F(PackWrite, FolderThatHoldsFilesIsRefusedAndKept) {
  fs::create_directories(folder_ / "out");
  std::ofstream(folder_ / "out" / "mine.txt") << "keep";
  PackWriteRequest request;
  request.format = "pidgin";
  request.pack_dir = (folder_ / "out").string();
  EXPECT_EQ(Write(request), 1);
  EXPECT_NE(said_.find("exists and is not an empty folder"), std::string::npos) << said_;
  EXPECT_EQ(ReadWhole(folder_ / "out" / "mine.txt"), "keep");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// The archive is written to output_path alone, and the size check only shows it is not empty. The
// emoji cannot be stored in Windows-1250, and as it is grin.gif's only text, that emoticon is
// reported left out too.
TEST_F(PackWrite, ArchiveByItsNameWithTheMessengersListNotingAnEmoji) {
  PackWriteRequest request;
  request.format = "zelvo";
  request.output_path = (folder_ / "demo.tar.gz").string();
  ASSERT_EQ(Write(request), 0) << said_;
  EXPECT_GT(fs::file_size(folder_ / "demo.tar.gz"), 20u);
  EXPECT_NE(said_.find("text \"\xF0\x9F\x98\x80\" left out: Windows-1250 cannot store"),
            std::string::npos)
      << said_;
  EXPECT_NE(said_.find("can be written; its emoticon is left out"), std::string::npos);
}

// Status 2 is a usage error. The request is reused, so the html and word runs still carry the
// earlier output_path beside pack_dir; the html run must still not create the sheet folder.
TEST_F(PackWrite, PackFormatWithoutFolderOrArchiveIsAUsageError) {
  PackWriteRequest request;
  request.format = "kde";
  request.output_path = (folder_ / "emoticons.xml").string();
  EXPECT_EQ(Write(request), 2);
  EXPECT_FALSE(fs::exists(folder_ / "emoticons.xml"));
  request.format = "html";
  request.pack_dir = (folder_ / "sheet").string();
  EXPECT_EQ(Write(request), 2);
  EXPECT_FALSE(fs::exists(folder_ / "sheet"));
  request.format = "word";
  EXPECT_EQ(Write(request), 2);
  EXPECT_NE(said_.find("unknown format (known: pidgin, adium"), std::string::npos);
}

// With neither output path nor folder the sheet goes to the stream; the defaults name stands in
// for the cleared pack name and is HTML-escaped, and pictures are inlined as base64 data.
TEST_F(PackWrite, SheetGoesToStandardOutputAndNameComesFromTheOptionsWhenThePackHasNone) {
  pack_.info.name.clear();
  PackWriteRequest request;
  request.format = "html";
  request.defaults.name = "From <options>";
  std::string page;
  ASSERT_EQ(Write(request, &page), 0) << said_;
  EXPECT_NE(page.find("<h1>From &lt;options&gt;</h1>"), std::string::npos);
  EXPECT_NE(page.find("data:image/gif;base64,"), std::string::npos);
}

// WriteNoteLines only collects notes, so the folder stays empty. The places name "theme" and a
// line, which is why notes carry ":4:"; said tells whether any note holds the fragment.
TEST_F(PackWrite, CheckAgainstAServerSaysEachBrokenRuleAtItsPlaceAndWritesNothing) {
  pack_.emoticons[0].place = {"theme", 4, {}};
  pack_.emoticons[2].place = {"theme", 6, {}};
  PackWriteRequest request;
  request.format = "mastodon";
  request.naming.pack = "faces";
  const std::vector<std::string> lines = WriteNoteLines(pack_, files_, request, inspector_);
  const auto said = [&lines](const std::string& part) {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(said(":4: text \":)\" left out: it is no :shortcode:")) << lines.size();
  // Neither ":)" nor ":-)" is a shortcode, so smile.gif has no usable text and is given ":smile:"
  // from its file name.
  EXPECT_TRUE(
      said("no text of picture \"faces/smile.gif\" is a :shortcode:; it is written as "
           "\":smile:\", from the picture's name"));
  EXPECT_TRUE(said("picture \"sad.gif\" is not in the pack"));
  EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
}  // namespace emoconv::cli
