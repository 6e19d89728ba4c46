// SPDX-License-Identifier: MIT
// The servers' custom emoji: Mastodon's pictures, Misskey's meta.json, Pleroma's pack.json and
// emoji.txt read, written, checked against each server's rules, and carried from each to each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "imaging/picture_format.h"
#include "packs/model/pack_reading.h"
#include "packs/pipeline/open_pack.h"
#include "packs/pipeline/pack_export.h"
#include "packs/pipeline/pack_formats.h"
#include "packs/readers/pack_readers.h"
#include "tests/pack_test_files.h"

namespace emoconv {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

/// A PNG's first bytes with its size, padded to `size` bytes: enough for the stand-in inspector.
std::string Png(unsigned width, unsigned height, std::size_t size = 24) {
  // Builds the start of a PNG file, which a picture inspector can read a size from.
  std::string bytes = "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR";
  // The length is fixed at 16 bytes so that the width lands at offset 16 and the height at offset
  // 20.
  bytes.resize(16);
  for (const unsigned value : {width, height}) {
    // Each value is written as four bytes, most significant first: 32 gives 00 00 00 20.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
  }
  // Pads with 'x' up to `size` and never cuts below the 24 header bytes; rows use this to push a
  // picture over a byte limit.
  bytes.resize(std::max(size, bytes.size()), 'x');
  return bytes;
}

/// An emoticon as a test expects it.
struct Expected {
  // Every field but the texts and picture defaults to empty, so a row names only what it expects
  // to differ.
  std::vector<std::string> texts;
  std::string picture;
  std::string category = {};
  std::vector<std::string> keywords = {};
  std::string license = {};
};

struct ReadCase {
  const char* name;
  PackFormat format;
  // Empty for a format whose pack has no definition file, where pictures are found by name.
  std::string file;  ///< the definition file
  std::map<std::string, std::string> files;
  std::vector<Expected> emoticons;
  std::vector<PackFindingKind> findings;
};

// The entries cover an empty alias, an entry that was not downloaded, a file name leading out of
// the folder, and a category and licence set to null.
const std::string kMisskeyMeta = R"({"metaVersion":2,"host":"example.org","emojis":[
{"fileName":"blob.png","downloaded":true,"emoji":{"name":"blob","category":"Blobs",
 "aliases":["b","blobby",""],"license":"CC0"}},
{"fileName":"gone.png","downloaded":false,"emoji":{"name":"gone","aliases":[]}},
{"fileName":"../evil.png","downloaded":true,"emoji":{"name":"evil","aliases":[]}},
{"fileName":"cat.gif","downloaded":true,"emoji":{"name":"cat","category":null,"aliases":[],
 "license":null}}]})";

std::vector<ReadCase> ReadCases() {
  // kMastodon: of the six files only blob.png and cat_2.gif become emoticons, each shortcode taken
  // from its file name, and three skipped-entry findings are given. kMisskey: the entry not
  // downloaded is skipped, "../evil.png" lies outside the pack, null fields and the empty alias
  // are dropped, and pictures are found relative to the meta file's folder. An entry with no
  // emoji, or a bare number, gives an unread line. kPleroma: emoticons come sorted by name, with
  // paths under the pack folder. In emoji.txt, fields after the picture become keywords, the
  // "/emoji/custom/" prefix is removed, a blank line is passed over without a finding, and a line
  // without a comma is unread.
  return {
      {"MastodonPicturesByName",
       PackFormat::kMastodon,
       "",
       {{"blob.png", "p"},
        {"cat_2.gif", "g"},
        {"._blob.png", "s"},
        {"x.jpg", "j"},
        {"notes.txt", "t"},
        {"Big.PNG", "P"}},
       {{{":blob:"}, "blob.png"}, {{":cat_2:"}, "cat_2.gif"}},
       {PackFindingKind::kSkippedEntry, PackFindingKind::kSkippedEntry,
        PackFindingKind::kSkippedEntry}},
      {"MisskeyVersion2",
       PackFormat::kMisskey,
       "meta.json",
       {{"meta.json", kMisskeyMeta}, {"blob.png", "p"}, {"cat.gif", "g"}},
       {{{":blob:"}, "blob.png", "Blobs", {"b", "blobby"}, "CC0"}, {{":cat:"}, "cat.gif"}},
       {PackFindingKind::kSkippedEntry, PackFindingKind::kPictureOutsidePack}},
      {"MisskeyVersion1InAFolder",
       PackFormat::kMisskey,
       "export/meta.json",
       {{"export/meta.json",
         R"({"metaVersion":1,"emojis":[{"fileName":"a.png","downloaded":true,)"
         R"("emoji":{"name":"a_1","category":"X","aliases":["y"]}},{"downloaded":true},7]})"},
        {"export/a.png", "p"}},
       {{{":a_1:"}, "export/a.png", "X", {"y"}}},
       {PackFindingKind::kUnreadLine, PackFindingKind::kUnreadLine}},
      {"PleromaPackJson",
       PackFormat::kPleroma,
       "blobs/pack.json",
       {{"blobs/pack.json",
         R"({"files":{"zeta":"pics/z.png","alpha":"a.gif","bad":"../../x.png","none":5},)"
         R"("pack":{"license":"CC-BY","homepage":"https://example.org","description":"d"}})"}},
       {{{":alpha:"}, "blobs/a.gif"}, {{":zeta:"}, "blobs/pics/z.png"}},
       {PackFindingKind::kPictureOutsidePack, PackFindingKind::kUnreadLine}},
      {"PleromaEmojiTxt",
       PackFormat::kPleroma,
       "emoji.txt",
       {{"emoji.txt",
         "blob, blob.png, Blobs, cute\n\nno picture here\nfox,/emoji/custom/a/fox.gif\n"
         "evil, /etc/passwd\n"}},
       {{{":blob:"}, "blob.png", "", {"Blobs", "cute"}}, {{":fox:"}, "a/fox.gif"}},
       {PackFindingKind::kUnreadLine, PackFindingKind::kPictureOutsidePack}},
  };
}

class ServerRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ServerRead, GivesTheEmoticonsAndNamesWhatItLeavesOut) {
  const ReadCase& param = GetParam();
  const MemoryPackFiles files(param.files);
  PackReading reading;
  // Each format is read through the reader in its registry entry. The detail is only streamed when
  // the read fails, which is when `failure` is set.
  ASSERT_TRUE(FormatEntry(param.format).reader(files, param.file, reading))
      << reading.failure->detail;
  // An assertion, so the loop below indexes both vectors within range.
  ASSERT_EQ(reading.pack.emoticons.size(), param.emoticons.size());
  for (std::size_t i = 0; i < param.emoticons.size(); ++i) {
    const PackEmoticon& got = reading.pack.emoticons[i];
    const Expected& want = param.emoticons[i];
    EXPECT_EQ(got.texts, want.texts) << i;
    EXPECT_EQ(got.picture, want.picture) << i;
    EXPECT_EQ(got.category, want.category) << i;
    EXPECT_EQ(got.keywords, want.keywords) << i;
    EXPECT_EQ(got.license, want.license) << i;
  }
  // Findings are compared by kind and in the order given.
  std::vector<PackFindingKind> kinds;
  for (const PackFinding& finding : reading.findings) kinds.push_back(finding.kind);
  EXPECT_EQ(kinds, param.findings);
}

INSTANTIATE_TEST_SUITE_P(Formats, ServerRead, testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The pack's name comes from the folder that holds pack.json, and its other details from the
// "pack" object.
TEST(ServerRead, PleromaPackTellsAboutItself) {
  const MemoryPackFiles files(
      Files{{"blobs/pack.json", R"({"files":{},"pack":{"license":"CC-BY",)"
                                R"("homepage":"https://example.org","description":"d"}})"}});
  PackReading reading;
  ASSERT_TRUE(ReadPleromaPack(files, "blobs/pack.json", reading));
  EXPECT_EQ(reading.pack.info.name, "blobs");
  EXPECT_EQ(reading.pack.info.homepage, "https://example.org");
  EXPECT_EQ(reading.pack.info.license, "CC-BY");
  EXPECT_EQ(reading.pack.info.description, "d");
}

struct HostileCase {
  const char* name;
  std::string json;
  PackFailure::Kind kind;
  std::string detail;
};

std::vector<HostileCase> HostileCases() {
  // Each input goes past one limit. `deep` nests 100 lists, `wide` puts kPackEntryLimit+1 zeros in
  // "emojis", and `many` holds kPackObjectLimit+1 zeros in a bare top-level list.
  std::string deep = R"({"emojis":)" + std::string(100, '[') + std::string(100, ']') + "}";
  std::string wide = R"({"emojis":[)";
  // i runs from 0 to the limit inclusive, giving one value over the limit; the trailing comma is
  // then overwritten by ']'.
  for (std::size_t i = 0; i <= kPackEntryLimit; ++i) wide += "0,";
  wide.back() = ']';
  wide += "}";
  std::string many = "[";
  for (std::size_t i = 0; i <= kPackObjectLimit; ++i) many += "0,";
  many.back() = ']';
  return {
      {"DeepNesting", deep, PackFailure::Kind::kBrokenFile, "it is nested more than 64 deep"},
      {"HugeEntryCount", wide, PackFailure::Kind::kTooManyFiles, ""},
      {"MillionValues", many, PackFailure::Kind::kBrokenFile,
       "it holds more than 1,000,000 values"},
      {"BrokenJson", "{\n\"emojis\": [\n}", PackFailure::Kind::kBrokenFile, "broken JSON"},
      {"NoList", R"({"emojis":{}})", PackFailure::Kind::kBrokenFile, "it holds no \"emojis\" list"},
  };
}

class ServerHostile : public testing::TestWithParam<HostileCase> {};

// Each input must make the read return false and set a failure with the exact kind and detail.
TEST_P(ServerHostile, IsRefusedWithAReason) {
  const MemoryPackFiles files(Files{{"meta.json", GetParam().json}});
  PackReading reading;
  EXPECT_FALSE(ReadMisskeyMeta(files, "meta.json", reading));
  ASSERT_TRUE(reading.failure);
  EXPECT_EQ(reading.failure->kind, GetParam().kind);
  EXPECT_EQ(reading.failure->detail, GetParam().detail);
}

INSTANTIATE_TEST_SUITE_P(Json, ServerHostile, testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// At its bounds a file is read; one list deeper, or one value more, it is refused.
TEST(ServerHostile, JsonAtItsBoundsIsRead) {
  // "emojis" is present and empty, so only the depth of "x" can refuse the file: 64 nested lists
  // are read, 65 are refused.
  const auto nested = [](std::size_t depth) {
    return R"({"emojis":[],"x":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  // The object and its two lists count as values, so values(5) gives {"emojis":[],"x":[0,0]}:
  // three containers plus two zeros.
  const auto values = [](std::size_t count) {  // three besides the zeros
    std::string json = R"({"emojis":[],"x":[0)";
    for (std::size_t i = 1; i < count - 3; ++i) json += ",0";
    return json + "]}";
  };
  const struct {
    const char* name;
    std::string json;
    bool read;
  } rows[] = {
      {"64 lists deep", nested(64), true},
      {"65 lists deep", nested(65), false},
      {"1,000,000 values", values(kPackObjectLimit), true},
      {"1,000,001 values", values(kPackObjectLimit + 1), false},
  };
  // Each row is read into a fresh PackReading.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PackReading reading;
    EXPECT_EQ(
        ReadMisskeyMeta(MemoryPackFiles(Files{{"meta.json", row.json}}), "meta.json", reading),
        row.read);
  }
}

/// A pack with what the servers' formats carry, and texts that are no shortcodes.
Pack DetailedPack() {
  // The picture path has a folder and an upper-case letter, and the second picture name has a
  // blank, so writers must rename them. The keywords include non-ASCII text.
  Pack pack;
  pack.info.name = "Blobs";
  pack.info.description = "Round blobs";
  pack.info.homepage = "https://example.org/blobs";
  pack.info.license = "CC-BY-4.0";
  PackEmoticon blob;
  blob.texts = {":blob:", ":)"};
  blob.picture = "pics/Blob.png";
  blob.category = "Blobs";
  blob.keywords = {"round", "\xE3\x81\xBE\xE3\x82\x8B"};
  blob.license = "CC0";
  pack.emoticons.push_back(blob);
  PackEmoticon smile;
  smile.texts = {":-)"};
  smile.picture = "smile face.gif";
  pack.emoticons.push_back(smile);
  return pack;
}

std::string ReadData(const std::string& name) {
  // The golden files are read as bytes; a missing file gives an empty string, which then fails the
  // comparison.
  std::ifstream in(std::string(EMOCONV_TEST_DATA_DIR) + "/fediverse/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ServerWrite, DefinitionFilesMatchTheGoldenFiles) {
  const MemoryPackFiles files(
      Files{{"pics/Blob.png", Png(32, 32)}, {"smile face.gif", pack_test::kGif}});
  GifHeaderInspector inspector;
  // Two pictures and a definition file make three written files. The definition file comes first
  // and is compared byte for byte with its path plus ".expected".
  for (const PackFormat format : {PackFormat::kMisskey, PackFormat::kPleroma}) {
    WriteSettings settings;
    settings.inspector = &inspector;
    const WrittenPack written = WriteFormat(DetailedPack(), format, files, settings);
    ASSERT_EQ(written.files.size(), 3u);
    const std::string name = written.files[0].path;
    EXPECT_EQ(written.files[0].bytes, ReadData(name + ".expected")) << name;
  }
}

TEST(ServerWrite, MastodonWritesPicturesNamedByShortcode) {
  const MemoryPackFiles files(
      Files{{"pics/Blob.png", Png(32, 32)}, {"smile face.gif", pack_test::kGif}});
  GifHeaderInspector inspector;
  WriteSettings settings;
  settings.inspector = &inspector;
  // Pictures are written at the top level, named by shortcode. ":-)" has no shortcode, so the
  // second name is made from its picture's name with the blank replaced.
  const WrittenPack written = WriteFormat(DetailedPack(), PackFormat::kMastodon, files, settings);
  std::vector<std::string> paths;
  for (const WrittenFile& file : written.files) paths.push_back(file.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"blob.png", "smile_face.gif"}));
  std::vector<WriteNoteKind> kinds;
  for (const WriteNote& note : written.notes) kinds.push_back(note.kind);
  // Category, keywords, licence, homepage and the pack's licence are named once each; ":)" and
  // ":-)" are no shortcodes, and the second emoticon takes its picture's name.
  EXPECT_EQ(kinds, (std::vector<WriteNoteKind>{
                       WriteNoteKind::kDetailLeftOut, WriteNoteKind::kDetailLeftOut,
                       WriteNoteKind::kDetailLeftOut, WriteNoteKind::kDetailLeftOut,
                       WriteNoteKind::kDetailLeftOut, WriteNoteKind::kNoShortcode,
                       WriteNoteKind::kNoShortcode, WriteNoteKind::kShortcodeFromPicture}));
  // The last note carries the name made from the picture.
  EXPECT_EQ(written.notes.back().new_name, "smile_face");
}

/// The stand-in inspector, which also recognises the formats the program does not decode, as
/// the real one does: without a size.
class RecognisingInspector : public GifHeaderInspector {
 public:
  // Only a result of kNotAPicture is changed: bytes whose format PictureFormatOf recognises become
  // a picture of that format with an empty size.
  ImageFile Inspect(std::string_view bytes) override {
    ImageFile file = GifHeaderInspector::Inspect(bytes);
    const std::string_view format = imaging::PictureFormatOf(bytes);
    if (file.state == ImageFile::State::kNotAPicture && !format.empty()) {
      file = {ImageFile::State::kPicture, std::string(format), {}};
    }
    return file;
  }
};

struct RuleCase {
  const char* name;
  const char* format;
  // Emoticon i is given the picture "p<i>.png".
  std::vector<std::vector<std::string>> texts;  ///< an emoticon each, its picture "p<i>.png"
  std::string picture;                          ///< every picture's bytes
  WriteNoteKind kind;                           ///< the note expected
  std::size_t written;                          ///< emoticons written
  // Kinds that must not appear among the notes, even though the expected kind does.
  std::vector<WriteNoteKind> unsaid = {};       ///< notes not expected
};

std::vector<RuleCase> RuleCases() {
  const std::string small = Png(16, 16);
  const std::string webp("RIFF\0\0\0\0WEBPVP8 ", 16);
  const std::string bmp = "BM" + std::string(30, '\0');
  const std::string tiff("II*\0\x08\0\0\0", 8);
  const std::string ico("\0\0\1\0\1\0\x10\x10", 8);
  const std::string avif(
      "\0\0\0\x1C"
      "ftypavif",
      12);  // not recognised here
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg'/>";
  // A name of 255 bytes is accepted as a shortcode; the row with one byte more is refused.
  const std::string long_name(255, 'n');
  // Cut alike to 60 bytes: the second is numbered, with a '-' the server's file names lack.
  const std::string cut_a = ":" + std::string(70, 'c') + "a:";
  const std::string cut_b = ":" + std::string(70, 'c') + "b:";
  // Listed as unsaid for webp under kPleroma, where no type advice is expected.
  const std::vector<WriteNoteKind> type_advice = {WriteNoteKind::kPictureTypeAdvice};
  // Several limits are tested at their edges. Exactly 256 KiB is written and one byte more is
  // refused, and 1000×751 pixels goes over the pixel limit. One letter and a hyphen break
  // kMastodon's shortcode rule, while kMisskey accepts a single letter. Shortcodes equal apart
  // from case keep one emoticon, kMastodon keeps one shortcode per emoticon, and kPleroma advises
  // past 50 KiB but still writes.
  return {
      {"MastodonOneLetter", "mastodon", {{":a:"}}, small, WriteNoteKind::kShortcodeRule, 0},
      {"MastodonHyphen", "mastodon", {{":a-b:"}}, small, WriteNoteKind::kShortcodeRule, 0},
      {"MisskeyHyphen", "misskey", {{":a-b:"}}, small, WriteNoteKind::kShortcodeRule, 0},
      {"MisskeyOneLetter", "misskey", {{":a:"}, {":)"}}, small, WriteNoteKind::kNoShortcode, 2},
      {"MastodonSameIgnoringCase",
       "mastodon",
       {{":Blob:"}, {":blob:"}},
       small,
       WriteNoteKind::kSameShortcode,
       1},
      {"PleromaSameIgnoringCase",
       "pleroma",
       {{":ab:", ":AB:"}},
       small,
       WriteNoteKind::kSameShortcode,
       1},
      {"MastodonOneShortcode",
       "mastodon",
       {{":ab:", ":cd:"}},
       small,
       WriteNoteKind::kOneShortcode,
       1},
      {"MastodonNoPicture", "mastodon", {{":ab:"}}, "RIFF....WEBP", WriteNoteKind::kPictureType, 0},
      {"MastodonOver256KiB",
       "mastodon",
       {{":ab:"}},
       Png(16, 16, 256 * 1024 + 1),
       WriteNoteKind::kPictureBytesOver,
       0},
      {"MastodonAt256KiB",
       "mastodon",
       {{":ab:"}},
       Png(16, 16, 256 * 1024),
       WriteNoteKind::kDetailLeftOut,
       1},
      {"MastodonOverPixels",
       "mastodon",
       {{":ab:"}},
       Png(1000, 751),
       WriteNoteKind::kPicturePixelsOver,
       0},
      {"PleromaAdvisesSmall",
       "pleroma",
       {{":ab:"}},
       Png(16, 16, 50 * 1024 + 1),
       WriteNoteKind::kPictureBytesAdvice,
       1},
      {"MisskeyNameOf255",
       "misskey",
       {{":" + long_name + ":"}},
       small,
       WriteNoteKind::kDetailLeftOut,
       1},
      {"MisskeyNameOver255",
       "misskey",
       {{":" + long_name + "n:"}},
       small,
       WriteNoteKind::kShortcodeRule,
       0},
      {"MisskeyNumberedFileName",
       "misskey",
       {{cut_a}, {cut_b}},
       small,
       WriteNoteKind::kFileNameRule,
       1},
      {"MisskeyWebp", "misskey", {{":ab:"}}, webp, WriteNoteKind::kDetailLeftOut, 1},
      {"MisskeyBmp", "misskey", {{":ab:"}}, bmp, WriteNoteKind::kDetailLeftOut, 1},
      {"MisskeyTiff", "misskey", {{":ab:"}}, tiff, WriteNoteKind::kDetailLeftOut, 1},
      {"MisskeyIcon", "misskey", {{":ab:"}}, ico, WriteNoteKind::kDetailLeftOut, 1},
      {"MisskeyAvifUnrecognised", "misskey", {{":ab:"}}, avif, WriteNoteKind::kPictureType, 0},
      {"MisskeySvg", "misskey", {{":ab:"}}, svg, WriteNoteKind::kPictureType, 0},
      {"PleromaSvgWithANote", "pleroma", {{":ab:"}}, svg, WriteNoteKind::kPictureTypeAdvice, 1},
      {"PleromaBmpWithANote", "pleroma", {{":ab:"}}, bmp, WriteNoteKind::kPictureTypeAdvice, 1},
      {"PleromaWebpWithoutNote",
       "pleroma",
       {{":ab:"}},
       webp,
       WriteNoteKind::kDetailLeftOut,
       1,
       type_advice},
      {"PleromaAvifUnrecognised", "pleroma", {{":ab:"}}, avif, WriteNoteKind::kPictureType, 0},
  };
}

void PrintTo(const RuleCase& row, std::ostream* out) { *out << row.name; }

class ServerRule : public testing::TestWithParam<RuleCase> {};

TEST_P(ServerRule, IsNamedBeforeWriting) {
  const RuleCase& param = GetParam();
  // Each emoticon gets category "c" and the pack a homepage, so at least one kDetailLeftOut note
  // appears even when no rule is broken; rows with no other note expect that one.
  Pack pack;
  // A homepage and categories, which no server's format holds all of: a note where no rule is
  // broken.
  pack.info.homepage = "https://example.org";
  std::map<std::string, std::string> pictures;
  for (std::size_t i = 0; i < param.texts.size(); ++i) {
    const std::string picture = "p" + std::to_string(i) + ".png";
    pack.emoticons.push_back({param.texts[i], picture, {}, false});
    pack.emoticons.back().category = "c";
    pictures[picture] = param.picture;
  }
  const MemoryPackFiles files(pictures);
  RecognisingInspector inspector;
  WriteSettings settings;
  settings.inspector = &inspector;
  // The result of PackFormatNamed is dereferenced, so each row's format name must be one it knows.
  const WrittenPack written = WriteFormat(pack, *PackFormatNamed(param.format), files, settings);
  std::vector<WriteNoteKind> kinds;
  for (const WriteNote& note : written.notes) kinds.push_back(note.kind);
  // The expected kind must appear somewhere among the notes, in any position and any number of
  // times.
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), param.kind), kinds.end());
  for (const WriteNoteKind unsaid : param.unsaid) {
    EXPECT_EQ(std::find(kinds.begin(), kinds.end(), unsaid), kinds.end());
  }
  // Counts the emoticons that were actually written, not those that were asked for.
  EXPECT_EQ(written.emoticons, param.written);
}

INSTANTIATE_TEST_SUITE_P(Rules, ServerRule, testing::ValuesIn(RuleCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct Pair {
  const char* from;
  const char* to;
};

class ServerRoundTrip : public testing::TestWithParam<Pair> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("emoconv-fediverse-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  /// `pack` written as `format` into an archive the server takes, and read back.
  PackReading Through(const Pack& pack, const PackFiles& files, const std::string& format,
                      std::unique_ptr<PackFiles>& read_files) {
    GifHeaderInspector inspector;
    ExportRequest request;
    request.format = format;
    request.path = (folder_ / (format + (format == "mastodon" ? ".tar.gz" : ".zip"))).string();
    const ExportResult result = ExportPack(pack, files, request, inspector);
    EXPECT_EQ(result.status, ExportResult::Status::kWritten);
    PackFailure failure;
    std::optional<OpenedPack> opened = OpenPack(request.path, PackFormatNamed(format), failure);
    EXPECT_TRUE(opened) << failure.detail;
    if (!opened) return {};
    PackReading reading = ReadPack(*opened);
    // Ownership of the opened files passes to the caller, so the pictures of the reading can still
    // be read after `opened` is gone.
    read_files = std::move(opened->files);
    return reading;
  }

  fs::path folder_;
};

// Three shortcodes, one with an underscore and one with a capital letter and a digit, each get a
// picture of a distinct length: 30, 31 and 32 bytes. The comparison maps each shortcode to its
// picture bytes, so the order of emoticons and the file names do not count.
TEST_P(ServerRoundTrip, ShortcodesAndPicturesComeThrough) {
  Pack pack;
  std::map<std::string, std::string> pictures;
  for (const char* name : {"blob", "cat_face", "Z9"}) {
    const std::string picture = std::string(name) + ".png";
    pack.emoticons.push_back({{":" + std::string(name) + ":"}, picture, {}, false});
    pictures[picture] = Png(16, 16, 30 + pictures.size());
  }
  const MemoryPackFiles files(pictures);
  std::unique_ptr<PackFiles> first_files;
  const PackReading first = Through(pack, files, GetParam().from, first_files);
  ASSERT_FALSE(first.failure);
  std::unique_ptr<PackFiles> second_files;
  const PackReading second = Through(first.pack, *first_files, GetParam().to, second_files);
  ASSERT_FALSE(second.failure);
  std::map<std::string, std::string> got;
  for (const PackEmoticon& emoticon : second.pack.emoticons) {
    // Exactly one text must come back: the shortcode.
    ASSERT_EQ(emoticon.texts.size(), 1u);
    // Each picture is read with a limit of 1 MiB, well above the test's sizes.
    got[emoticon.texts[0]] = second_files->ReadFile(emoticon.picture, 1 << 20).bytes;
  }
  std::map<std::string, std::string> want;
  for (const PackEmoticon& emoticon : pack.emoticons) {
    want[emoticon.texts[0]] = pictures[emoticon.picture];
  }
  EXPECT_EQ(got, want);
}

// Three formats give nine pairs, including each format carried into itself.
std::vector<Pair> Pairs() {
  std::vector<Pair> pairs;
  for (const char* from : {"mastodon", "misskey", "pleroma"}) {
    for (const char* to : {"mastodon", "misskey", "pleroma"}) pairs.push_back({from, to});
  }
  return pairs;
}

INSTANTIATE_TEST_SUITE_P(Pairs, ServerRoundTrip, testing::ValuesIn(Pairs()), [](const auto& info) {
  return std::string(info.param.from) + "_to_" + info.param.to;
});

// Read back, ":)" is dropped and only ":blob:" remains, while the category, the non-ASCII keywords
// and the licence all come through.
TEST(ServerRoundTrip, MisskeyKeepsCategoryKeywordsAndLicence) {
  const MemoryPackFiles files(
      Files{{"pics/Blob.png", Png(32, 32)}, {"smile face.gif", pack_test::kGif}});
  GifHeaderInspector inspector;
  WriteSettings settings;
  settings.inspector = &inspector;
  const WrittenPack written = WriteFormat(DetailedPack(), PackFormat::kMisskey, files, settings);
  std::map<std::string, std::string> bytes;
  // The written files are kept in memory by path, so they can be read back without touching the
  // disk.
  for (const WrittenFile& file : written.files) bytes[file.path] = file.bytes;
  PackReading reading;
  ASSERT_TRUE(ReadMisskeyMeta(MemoryPackFiles(bytes), "meta.json", reading));
  ASSERT_EQ(reading.pack.emoticons.size(), 2u);
  const PackEmoticon& blob = reading.pack.emoticons[0];
  EXPECT_EQ(blob.texts, std::vector<std::string>{":blob:"});
  EXPECT_EQ(blob.category, "Blobs");
  EXPECT_EQ(blob.keywords, DetailedPack().emoticons[0].keywords);
  EXPECT_EQ(blob.license, "CC0");
}

}  // namespace
}  // namespace emoconv
