// SPDX-License-Identifier: MIT
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "imaging/pack_pictures.h"
#include "packs/output/pack_archive.h"
#include "packs/pipeline/pack_export.h"
#include "packs/pipeline/pack_formats.h"
#include "packs/readers/pack_readers.h"
#include "tests/pack_test_files.h"
#include "tests/sample_pictures.h"
#include "tests/scratch_folder.h"

namespace emoconv {
namespace {

// Builds the pack that the golden files, and only they, were made from: three emoticons, one with
// a blank inside a text, one with '<', '&' and '%' texts, and one with its fourth field set to
// true; its info holds '&' and angle brackets, so each format's escaping shows in its golden file.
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

// Picture bytes for ThreeEmoticons' paths; each GifHeader has its own size and tag, so a picture
// copied under the wrong name fails the byte checks; smile sits in a folder.
MemoryPackFiles ThreeFiles() {
  return MemoryPackFiles({{"faces/smile.gif", GifHeader(15, 17, 's')},
                          {"wink.gif", GifHeader(16, 16, 'w')},
                          {"heart.gif", GifHeader(19, 18, 'h')}});
}

// A missing file reads as an empty string, so a golden file that was never written fails the
// comparison instead of throwing.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Pairs a format with the name of its golden file in the test data's packs folder.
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
  // The written files come in a fixed order: the definition file first, then the pictures in
  // emoticon order; the checks by index below rely on it.
  const WrittenPack written = WriteFormat(ThreeEmoticons(), GetParam().format, files, settings);
  // One definition file plus three pictures; a writer that drops or repeats a picture stops here
  // before any indexed access.
  ASSERT_EQ(written.files.size(), 4u);
  const std::string path = std::string(EMOCONV_TEST_DATA_DIR) + "/packs/" + GetParam().golden;
  // With the variable set to any value, the golden file is overwritten with the new bytes first,
  // so the comparison that follows cannot fail; only runs without it really check.
  if (std::getenv("EMOCONV_UPDATE_GOLDEN"))
    std::ofstream(path, std::ios::binary) << written.files[0].bytes;
  EXPECT_EQ(written.files[0].bytes, ReadWhole(path));
  // The definition file's name depends on the format and the pack's info, so it is compared with
  // DefinitionFileName and not with a fixed string.
  EXPECT_EQ(written.files[0].path, DefinitionFileName(GetParam().format, ThreeEmoticons().info));
  // Pictures lie flat beside it, their bytes unchanged.
  EXPECT_EQ(written.files[1].path, "smile.gif");
  // The bytes must equal the source exactly; the wink picture at index 2 is not checked.
  EXPECT_EQ(written.files[1].bytes, GifHeader(15, 17, 's'));
  EXPECT_EQ(written.files[3].path, "heart.gif");
  EXPECT_EQ(written.files[3].bytes, GifHeader(19, 18, 'h'));
}

// One case per format that has a golden file; each test is named after its golden file with dots
// turned into underscores, because gtest names allow only letters, digits and underscores.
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

// A text that the format must refuse, and the note kind it must get; name becomes the test's name.
struct RefusedCase {
  const char* name;
  PackFormat format;
  std::string text;
  WriteNoteKind kind;
};

class RefusedText : public testing::TestWithParam<RefusedCase> {};

// A text that a format cannot hold is left out with a note naming it; the others go in.
TEST_P(RefusedText, IsLeftOutWithANote) {
  // A plain first text and the case's text second, so one text of the two is refused and the
  // emoticon still has one left.
  Pack pack;
  pack.emoticons = {{{":)", GetParam().text}, "smile.gif", {}, false}};
  const MemoryPackFiles files(
      std::map<std::string, std::string>{{"smile.gif", GifHeader(15, 17, 's')}});
  GifHeaderInspector inspector;
  WriteSettings settings;
  settings.inspector = &inspector;
  const WrittenPack written = WriteFormat(pack, GetParam().format, files, settings);
  // Exactly one note, for the refused text, naming its picture; ":)" gives none.
  ASSERT_EQ(written.notes.size(), 1u);
  EXPECT_EQ(written.notes[0].kind, GetParam().kind);
  EXPECT_EQ(written.notes[0].text, GetParam().text);
  EXPECT_EQ(written.notes[0].picture, "smile.gif");
  // The refusal costs only that text: one text counted as written, and the emoticon is still
  // written.
  EXPECT_EQ(written.texts, 1u);
  EXPECT_EQ(written.emoticons, 1u);
}

// Each case is a text just past a limit: 51 letters in a phpBB code and 64 in a Pidgin token are
// too long, the lone byte 0xFF is never valid UTF-8, and an empty text is refused even in XMPP.
INSTANTIATE_TEST_SUITE_P(
    Limits, RefusedText,
    testing::Values(
        RefusedCase{"EmptyInAny", PackFormat::kXmpp, "", WriteNoteKind::kEmptyText},
        RefusedCase{"LineEndInXml", PackFormat::kKde, "a\nb", WriteNoteKind::kControlCharacter},
        RefusedCase{"NoUtf8", PackFormat::kAdium, "\xFF", WriteNoteKind::kControlCharacter},
        RefusedCase{"EmojiInMessengersList", PackFormat::kZelvo, "\xF0\x9F\x98\x80",
                    WriteNoteKind::kNotInCodePage},
        RefusedCase{"CommaInDefinitions", PackFormat::kDefinitions, "a,b",
                    WriteNoteKind::kCommaOrQuote},
        RefusedCase{"QuoteInDefinitions", PackFormat::kDefinitions, ":-\"",
                    WriteNoteKind::kCommaOrQuote},
        RefusedCase{"QuoteBeforeCommaInPak", PackFormat::kPhpbb, "x',y",
                    WriteNoteKind::kQuoteBeforeComma},
        RefusedCase{"LongCodeInPak", PackFormat::kPhpbb, std::string(51, 'x'),
                    WriteNoteKind::kTextTooLong},
        RefusedCase{"LongTokenInTheme", PackFormat::kPidgin, std::string(64, 'x'),
                    WriteNoteKind::kTextTooLong}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Ten texts of thirty letters on one emoticon are more than one Pidgin theme line takes, so the
// later ones are left out.
TEST(PackWriter, ThemeLineFullLeavesTheRestOutWithNotes) {
  Pack pack;
  pack.emoticons = {{{}, "smile.gif", {}, false}};
  // 'a' + i gives each text its own letter, so a note's text shows which text was dropped: 'a' + 7
  // is 'h', the eighth.
  for (int i = 0; i < 10; ++i) pack.emoticons[0].texts.push_back(std::string(30, 'a' + i));
  const MemoryPackFiles files(std::map<std::string, std::string>{{"smile.gif", "GIF89a"}});
  const WrittenPack written = WriteFormat(pack, PackFormat::kPidgin, files, {});
  // Loops over a list of one, the definition file, and splits it on line ends; every line must
  // stay within 254 bytes.
  for (const std::string& line : {written.files[0].bytes}) {
    std::istringstream lines(line);
    for (std::string one; std::getline(lines, one);) EXPECT_LE(one.size(), 254u);
  }
  ASSERT_FALSE(written.notes.empty());
  // The first note names the eighth text, so the line filled after the seventh.
  EXPECT_EQ(written.notes[0].kind, WriteNoteKind::kLineTooLong);
  EXPECT_EQ(written.notes[0].text, std::string(30, 'a' + 7));
}

// Escapes that turn a picture's name or a text into something else: a name that would read as a
// section or a header key, a backslash, a blank.
TEST(PackWriter, ThemeEscapesWhatPidginWouldReadOtherwise) {
  Pack pack;
  // A picture name starting with '[' and one containing '=', and texts with a backslash and a
  // leading '#'.
  pack.emoticons = {{{"a\\b", "#x"}, "[x].gif", {}, false}, {{"x"}, "Name=y.gif", {}, false}};
  const MemoryPackFiles files({{"[x].gif", "1"}, {"Name=y.gif", "2"}});
  const WrittenPack written = WriteFormat(pack, PackFormat::kPidgin, files, {});
  // A backslash goes before the picture name's '[', the text's backslash is doubled, and '#x' is
  // kept as it is because it does not start the line; the newline in front ties the match to a
  // line's start.
  EXPECT_NE(written.files[0].bytes.find("\n\\[x].gif a\\\\b #x\n"), std::string::npos)
      << written.files[0].bytes;
  // A name with '=' gets one leading backslash in the same way.
  EXPECT_NE(written.files[0].bytes.find("\n\\Name=y.gif x\n"), std::string::npos);
  // Pidgin's reader, as this program's follows it, gets the names and texts back.
  std::map<std::string, std::string> theme;
  // Every written file goes back in, keyed by its path, to this program's Pidgin reader, with
  // "theme" as its second argument.
  for (const WrittenFile& file : written.files) theme[file.path] = file.bytes;
  PackReading reading;
  ASSERT_TRUE(ReadPidginTheme(MemoryPackFiles(theme), "theme", reading));
  ASSERT_EQ(reading.pack.emoticons.size(), 2u);
  EXPECT_EQ(reading.pack.emoticons[0].picture, "[x].gif");
  // The escapes are undone: the doubled backslash reads back as one.
  EXPECT_EQ(reading.pack.emoticons[0].texts, (std::vector<std::string>{"a\\b", "#x"}));
  EXPECT_EQ(reading.pack.emoticons[1].picture, "Name=y.gif");
}

// Two pictures whose names differ only in folder and letter case, one picture that is missing, and
// one picture used by two emoticons.
TEST(PackWriter, PicturesClashingOrMissingAreNamed) {
  Pack pack;
  pack.emoticons = {{{":)"}, "a/Smile.gif", {}, false},
                    {{":D"}, "b/smile.gif", {}, false},
                    {{":("}, "sad.gif", {}, false},
                    {{":|"}, "a/Smile.gif", {}, false}};
  const MemoryPackFiles files({{"a/Smile.gif", "1"}, {"b/smile.gif", "2"}});
  const WrittenPack written = WriteFormat(pack, PackFormat::kKde, files, {});
  // The definition file plus two pictures: the missing one has nothing to copy, and a/Smile.gif is
  // written once although two emoticons use it.
  ASSERT_EQ(written.files.size(), 3u);
  EXPECT_EQ(written.files[1].path, "Smile.gif");
  // Flat, b/smile.gif clashes with Smile.gif although the letter case differs, so it gets "-2"
  // before the extension and keeps its own bytes.
  EXPECT_EQ(written.files[2].path, "smile-2.gif");
  EXPECT_EQ(written.files[2].bytes, "2");
  ASSERT_EQ(written.notes.size(), 2u);
  EXPECT_EQ(written.notes[0].kind, WriteNoteKind::kPictureRenamed);
  EXPECT_EQ(written.notes[0].new_name, "smile-2.gif");
  EXPECT_EQ(written.notes[1].kind, WriteNoteKind::kMissingPicture);
  EXPECT_EQ(written.notes[1].picture, "sad.gif");
  // Three of four emoticons are written: only the one whose picture is missing is left out.
  EXPECT_EQ(written.emoticons, 3u);
}

// An Adium set keys its entries by picture name: a picture shared by two emoticons is copied.
TEST(PackWriter, AdiumGivesEachEmoticonItsOwnPicture) {
  Pack pack;
  pack.emoticons = {{{":)"}, "smile.gif", {}, false}, {{":-)"}, "smile.gif", {}, false}};
  const MemoryPackFiles files(std::map<std::string, std::string>{{"smile.gif", "1"}});
  const WrittenPack written = WriteFormat(pack, PackFormat::kAdium, files, {});
  // The definition file plus the picture twice: the second emoticon gets a copy with "-2" in its
  // name and the same bytes.
  ASSERT_EQ(written.files.size(), 3u);
  EXPECT_EQ(written.files[2].path, "smile-2.gif");
  EXPECT_EQ(written.files[2].bytes, "1");
}

// What a pack says about itself is one line in every format; a changed one is named.
TEST(PackWriter, InfoWithLineEndsOrQuotesIsNamedWhenChanged) {
  Pack pack;
  // A line end in the name and double quotes in the author.
  pack.info.name = "Two\nlines";
  pack.info.author = "Ann \"A\" B";
  pack.emoticons = {{{":)"}, "smile.gif", {}, false}};
  const MemoryPackFiles files(std::map<std::string, std::string>{{"smile.gif", "1"}});
  const WrittenPack xmpp = WriteFormat(pack, PackFormat::kXmpp, files, {});
  // XMPP turns the line end into a blank and writes the quotes as XML entities; only the name is
  // noted, because the entities give back the author's text unchanged.
  EXPECT_NE(xmpp.files[0].bytes.find("<name>Two lines</name>"), std::string::npos);
  EXPECT_NE(xmpp.files[0].bytes.find("<author>Ann &quot;A&quot; B</author>"), std::string::npos);
  ASSERT_EQ(xmpp.notes.size(), 1u);
  EXPECT_EQ(xmpp.notes[0].kind, WriteNoteKind::kInfoChanged);
  EXPECT_EQ(xmpp.notes[0].text, "name");
  const WrittenPack miranda = WriteFormat(pack, PackFormat::kMiranda, files, {});
  // Miranda's header puts the author inside double quotes, so the inner ones become apostrophes,
  // and CRLF ends the line; the name and the author are both noted, the author second.
  EXPECT_NE(miranda.files[0].bytes.find("Author = \"Ann 'A' B\"\r\n"), std::string::npos);
  ASSERT_EQ(miranda.notes.size(), 2u);
  EXPECT_EQ(miranda.notes[1].text, "author");
}

// A phpBB pack needs each picture's size, and bytes that the inspector calls no picture leave the
// emoticon out.
TEST(PackWriter, PakWithoutPictureSizeLeavesTheEmoticonOut) {
  Pack pack;
  pack.emoticons = {{{":)"}, "smile.gif", {}, false}};
  const MemoryPackFiles files(std::map<std::string, std::string>{{"smile.gif", "not a picture"}});
  GifHeaderInspector inspector;
  WriteSettings settings;
  settings.inspector = &inspector;
  const WrittenPack written = WriteFormat(pack, PackFormat::kPhpbb, files, settings);
  // Only the definition file, and it is empty: the left-out emoticon gets no line and its picture
  // is not written.
  EXPECT_EQ(written.files.size(), 1u);
  EXPECT_EQ(written.files[0].bytes, "");
  ASSERT_EQ(written.notes.size(), 1u);
  EXPECT_EQ(written.notes[0].kind, WriteNoteKind::kPictureSizeUnknown);
}

// The size comes from the header whenever it is whole: a damaged picture keeps its emoticon in
// a phpBB pack (the check names it damaged); only one without a readable size is left out.
TEST(PackWriter, PakTakesTheSizeOfEveryWholeHeaderDamagedOrNot) {
  using namespace samples;
  const std::string gif = GifPicture(32, 24, 2);
  const std::string png = PngPicture(16, 12);
  const std::string bmp = BmpPicture(7, 5);
  Pack pack;
  pack.emoticons = {
      {{":)"}, "whole.gif", {}, false},
      {{":g"}, "cut_in_a_frame.gif", {}, false},
      {{":p"}, "cut_in_its_pixels.png", {}, false},
      {{":b"}, "short_by_a_row.bmp", {}, false},
      {{":j"}, "spoilt_scan.jpg", {}, false},
      {{":h"}, "cut_in_its_header.gif", {}, false},
      {{":x"}, "bad_header_checksum.png", {}, false},
  };
  // Flips the lowest bit of the byte at offset 29 of a whole PNG; the expectations below make it
  // one of the two pictures whose size is not read.
  std::string bad_header = png;
  bad_header[29] = static_cast<char>(bad_header[29] ^ 1);
  // The first five copies are expected to keep their sizes although they are cut or spoilt; only
  // the GIF cut to 18 bytes and the flipped PNG are expected in notes.
  const MemoryPackFiles files(std::map<std::string, std::string>{
      {"whole.gif", gif},
      {"cut_in_a_frame.gif", gif.substr(0, gif.size() - 20)},
      {"cut_in_its_pixels.png", png.substr(0, png.find("IDAT") + 10)},
      {"short_by_a_row.bmp", bmp.substr(0, bmp.size() - 24)},
      {"spoilt_scan.jpg", WithGarbageJpegScan(JpegPicture(40, 30))},
      {"cut_in_its_header.gif", gif.substr(0, 13 + 5)},
      {"bad_header_checksum.png", bad_header},
  });
  // The imaging inspector instead of the GIF-only GifHeaderInspector, so BMP, JPEG and damaged
  // pictures are inspected too; with_pictures makes the pictures go into the output.
  imaging::PackPictureInspector inspector;
  WriteSettings settings;
  settings.inspector = &inspector;
  settings.with_pictures = true;
  const WrittenPack written = WriteFormat(pack, PackFormat::kPhpbb, files, settings);
  const std::string& pak = written.files[0].bytes;
  // Each sized picture must have its name, width and height, each in single quotes, in the pak's
  // text.
  for (const char* sized :
       {"'whole.gif', '32', '24', ", "'cut_in_a_frame.gif', '32', '24', ",
        "'cut_in_its_pixels.png', '16', '12', ", "'short_by_a_row.bmp', '7', '5', ",
        "'spoilt_scan.jpg', '40', '30', "}) {
    EXPECT_NE(pak.find(sized), std::string::npos) << sized << " in:\n" << pak;
  }
  // Five of seven emoticons are kept; the two without a size are left out, each with a note, in
  // emoticon order.
  EXPECT_EQ(written.emoticons, 5u);
  EXPECT_EQ(written.files.size(), 1u + 5u);  // the damaged pictures go along as they are
  ASSERT_EQ(written.notes.size(), 2u);
  for (const WriteNote& note : written.notes) {
    EXPECT_EQ(note.kind, WriteNoteKind::kPictureSizeUnknown);
  }
  EXPECT_EQ(written.notes[0].picture, "cut_in_its_header.gif");
  EXPECT_EQ(written.notes[1].picture, "bad_header_checksum.png");
}

// The names as UTF-8: read in a UTF-8 locale, as a user's unpacking program would.
std::map<std::string, std::string> Unpacked(const std::string& bytes) {
  // The locale's name is copied before it changes, because a later setlocale call may overwrite
  // the string it returned; it is set back before returning so other tests keep their locale.
  const std::string earlier = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C.UTF-8");
  std::map<std::string, std::string> files;
  // All formats and filters are turned on, so both zip and tar.gz bytes can be read.
  archive* reader = archive_read_new();
  archive_read_support_format_all(reader);
  archive_read_support_filter_all(reader);
  EXPECT_EQ(archive_read_open_memory(reader, bytes.data(), bytes.size()), ARCHIVE_OK);
  archive_entry* entry = nullptr;
  while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
    // The buffer is sized from the entry's header and filled by one read.
    std::string content(static_cast<std::size_t>(archive_entry_size(entry)), '\0');
    archive_read_data(reader, content.data(), content.size());
    const char* name = archive_entry_pathname(entry);
    // An entry with no name is stored under a fixed key, so no string is built from a null
    // pointer.
    files[name ? name : "(no name)"] = content;
  }
  archive_read_free(reader);
  std::setlocale(LC_CTYPE, earlier.c_str());
  return files;
}

TEST(PackArchive, ZipAndTarGzHoldEveryFileWithItsBytes) {
  const std::vector<WrittenFile> files = {{"Demo/icondef.xml", "<icondef/>"},
                                          {"Demo/\xC5\xBC\xC3\xB3\xC5\x82w.gif", "GIF89a"}};
  for (const ArchiveKind kind : {ArchiveKind::kZip, ArchiveKind::kTarGz}) {
    std::string bytes, error;
    // Both kinds get 0 as the third argument; a second run with the same inputs must give the same
    // bytes.
    ASSERT_TRUE(MakeArchive(files, kind, 0, bytes, error)) << error;
    const std::map<std::string, std::string> unpacked = Unpacked(bytes);
    ASSERT_EQ(unpacked.size(), 2u);
    EXPECT_EQ(unpacked.at("Demo/icondef.xml"), "<icondef/>");
    EXPECT_EQ(unpacked.at("Demo/\xC5\xBC\xC3\xB3\xC5\x82w.gif"), "GIF89a");
    std::string again;
    ASSERT_TRUE(MakeArchive(files, kind, 0, again, error));
    EXPECT_EQ(again, bytes) << "the same pack gives the same bytes";
  }
  // The kind follows the name's ending regardless of letter case, ".jisp" counts as zip, and any
  // other ending gives none.
  EXPECT_EQ(ArchiveKindOfName("x.JISP"), ArchiveKind::kZip);
  EXPECT_EQ(ArchiveKindOfName("x.tar.gz"), ArchiveKind::kTarGz);
  EXPECT_EQ(ArchiveKindOfName("x.theme"), ArchiveKind::kNone);
}

// Archives as the programs people unpack packs with see them: GNU tar (which Pidgin's theme
// installer runs), bsdtar, Python's tarfile and zipfile, unzip. Each lists every name as it is
// and says nothing on standard error: no "unknown extended header keyword", no charset it
// cannot convert. A reader that is not installed is skipped, named.
class ArchiveReaders : public scratch::ScratchFolderTest {
 protected:
  using Path = std::filesystem::path;

  // ran is true only when the shell command exits with status zero; out and err hold what it wrote
  // to standard output and standard error.
  struct Listing {
    bool ran = false;
    std::string out;
    std::string err;
  };

  /// Runs `command` in a UTF-8 locale, as a user's unpacking program would run, on `archive`
  /// ("{}" in `command`).
  Listing Run(std::string command, const Path& archive) const {
    // Only the first "{}" is replaced; if a command has none, find returns npos and replace throws
    // std::out_of_range.
    command.replace(command.find("{}"), 2, scratch::ShellQuoted(archive.string()));
    const Path out = dir_ / "out";
    const Path err = dir_ / "err";
    // LC_ALL and TZ are set so the names and times print the same on every machine, and the output
    // goes to files in the scratch folder.
    const std::string line = "LC_ALL=C.UTF-8 TZ=UTC " + scratch::Bounded(60, 64) + command + " > " +
                             scratch::ShellQuoted(out.string()) + " 2> " +
                             scratch::ShellQuoted(err.string());
    Listing listing;
    listing.ran = std::system(line.c_str()) == 0;
    listing.out = scratch::ReadBytes(out);
    listing.err = scratch::ReadBytes(err);
    return listing;
  }

  // The shell's "command -v" succeeds only when the program is found; what it prints is discarded.
  static bool Installed(const char* program) {
    return std::system(("command -v " + std::string(program) + " > /dev/null").c_str()) == 0;
  }

  /// The archive of `kind` holding `names_`, written to the scratch folder.
  Path Written(ArchiveKind kind) const {
    std::vector<WrittenFile> files;
    for (const std::string& name : names_) files.push_back({name, "bytes of " + name});
    std::string bytes, error;
    // A fixed nonzero time goes to MakeArchive, so the long tar listing can expect a known time,
    // independent of when the test runs.
    EXPECT_TRUE(MakeArchive(files, kind, 1'700'000'000, bytes, error)) << error;
    const Path path = dir_ / (kind == ArchiveKind::kZip ? "pack.zip" : "pack.tar.gz");
    scratch::WriteBytes(path, bytes);
    return path;
  }

  /// The names, one a line, in the archive's order.
  std::string NameLines() const {
    std::string lines;
    // Each name ends with a line end, as the listing programs print them.
    for (const std::string& name : names_) lines += name + "\n";
    return lines;
  }

  // "Folder." plus 100 letters makes 107 characters, more than ustar's 100-byte name field holds,
  // so the file below it needs ustar's prefix field.
  const std::string kLongFolder = "Folder." + std::string(100, 'f');
  // The archive holds one file per name, and each file's bytes are "bytes of " followed by its
  // name.
  const std::vector<std::string> names_ = {
      "theme",
      "u\xC5\x9Bmiech-\xC5\xBC\xC3\xB3\xC5\x82w.png",  // "uśmiech-żółw.png"
      std::string(120, 'a') + ".png",                  // longer than ustar holds: pax
      kLongFolder + "/\xC5\x82za.gif",                 // a folder, then the name: ustar's prefix
      "Emoticons.AdiumEmoticonset/" + std::string(70, 'x') + "-\xC4\x87.png",
  };
};

TEST_F(ArchiveReaders, TarGzIsListedWithoutAWord) {
  const Path archive = Written(ArchiveKind::kTarGz);
  const struct {
    const char* program;
    std::string command;
  } readers[] = {
      {"tar", "tar -tzf {}"},
      {"bsdtar", "bsdtar -tzf {}"},
      {"python3",
       "python3 -c 'import sys, tarfile\n"
       "for m in tarfile.open(sys.argv[1]): print(m.name)' {}"},
  };
  std::vector<std::string> skipped;
  for (const auto& reader : readers) {
    SCOPED_TRACE(reader.command);
    // A reader that is missing is remembered and passed over; the others are still checked.
    if (!Installed(reader.program)) {
      skipped.push_back(reader.program);
      continue;
    }
    const Listing listing = Run(reader.command, archive);
    EXPECT_TRUE(listing.ran);
    // Every name, in the archive's order, one a line.
    EXPECT_EQ(listing.out, NameLines());
    EXPECT_EQ(listing.err, "");
  }
  // GNU tar's long listing reads every header field: sizes, modes, dates.
  if (Installed("tar")) {
    const Listing verbose = Run("tar -tvzf {}", archive);
    EXPECT_EQ(verbose.err, "");
    // rfind at position 0 checks a prefix: the first line starts with the mode and owner 0/0.
    EXPECT_EQ(verbose.out.rfind("-rw-r--r-- 0/0 ", 0), 0u) << verbose.out;
    // 14 is the length of "bytes of theme"; the date and time come from the fixed time and TZ=UTC.
    EXPECT_NE(verbose.out.find(" 14 2023-11-14 22:13 theme\n"), std::string::npos) << verbose.out;
  }
  // Only the path too long for ustar's fields has a pax record, and it holds the path alone.
  if (Installed("python3")) {
    const Listing pax =
        Run("python3 -c 'import sys, tarfile\n"
            "for m in tarfile.open(sys.argv[1]): print(sorted(m.pax_headers))' {}",
            archive);
    // One list per entry, in names_ order: only the third, the name of 120 letters plus ".png",
    // has a pax record and its only key is path, while the long folder's path fits ustar's fields.
    EXPECT_EQ(pax.out, "[]\n[]\n['path']\n[]\n[]\n");
    EXPECT_EQ(pax.err, "");
  }
  // The skip comes last, so every installed reader has already been checked.
  if (!skipped.empty()) GTEST_SKIP() << "not installed: " << testing::PrintToString(skipped);
}

TEST_F(ArchiveReaders, ZipIsListedWithoutAWordAndMarksUtf8Names) {
  const Path archive = Written(ArchiveKind::kZip);
  std::vector<std::string> skipped;
  if (Installed("python3")) {
    // The name, and whether the UTF-8 flag is set: on the names that are not ASCII alone.
    const Listing listing =
        Run("python3 -c 'import sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1])\n"
            "for i in z.infolist(): print(i.filename, bool(i.flag_bits & 0x800))\n"
            "assert z.testzip() is None' {}",
            archive);
    std::string expected;
    for (const std::string& name : names_) {
      // A name is ASCII alone when each of its bytes is below 0x80; only those names are expected
      // without the UTF-8 flag 0x800.
      const bool ascii = std::all_of(name.begin(), name.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      expected += name + (ascii ? " False\n" : " True\n");
    }
    EXPECT_TRUE(listing.ran);
    EXPECT_EQ(listing.out, expected);
    EXPECT_EQ(listing.err, "");
  } else {
    skipped.push_back("python3");
  }
  if (Installed("unzip")) {
    const Listing listing = Run("unzip -l {}", archive);
    EXPECT_TRUE(listing.ran);
    for (const std::string& name : names_) {
      // unzip -l prints each name at the end of its line after three blanks.
      EXPECT_NE(listing.out.find("   " + name + "\n"), std::string::npos) << name;
    }
    EXPECT_EQ(listing.err, "");
  } else {
    skipped.push_back("unzip");
  }
  // The skip names each missing program after the installed ones have been checked.
  if (!skipped.empty()) GTEST_SKIP() << "not installed: " << testing::PrintToString(skipped);
}

}  // namespace
}  // namespace emoconv
