// SPDX-License-Identifier: MIT
// emoconv's packs held against KDE's KEmoticons, a reader and writer of the same four theme
// formats that others wrote (run through kemoticons_helper, a Qt 5 program of its own): what
// emoconv writes KEmoticons reads with the same texts and picture bytes, what KEmoticons writes
// emoconv reads so, and each limit KEmoticons is known to have is shown to be its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "packs/check/pack_check.h"
#include "packs/pipeline/open_pack.h"
#include "tests/sample_pictures.h"
#include "tests/scratch_folder.h"

namespace emoconv {
namespace {

namespace fs = std::filesystem;
using scratch::Bounded;
using scratch::ReadBytes;
using scratch::ShellQuoted;
using scratch::WriteBytes;

/// One emoticon as a reader gives it: its picture (a path inside the theme), the picture's
/// bytes and its texts, UTF-8.
struct Seen {
  std::string picture;
  std::string bytes;
  std::vector<std::string> texts;

  bool operator==(const Seen& other) const {
    return picture == other.picture && bytes == other.bytes && texts == other.texts;
  }
};

void PrintTo(const Seen& seen, std::ostream* out) {
  *out << seen.picture << " (" << seen.bytes.size() << " bytes):";
  for (const std::string& text : seen.texts) *out << " [" << text << "]";
}

std::vector<Seen> SortedByPicture(std::vector<Seen> seen) {
  std::stable_sort(seen.begin(), seen.end(),
                   [](const Seen& a, const Seen& b) { return a.picture < b.picture; });
  return seen;
}

std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
  }
  return bytes;
}

std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

/// Three emoticons within what both sides hold: markup characters, a quote, Polish letters
/// and an emoji, no blank and no backslash; each with a picture of its own.
std::vector<Seen> SharedEmoticons() {
  return {{"grin.jpg", samples::JpegPicture(5, 5), {"zażółć", "😀", ":D"}},
          {"smile.png", samples::PngPicture(4, 4), {":)", ":-)", "<3"}},
          {"wink.gif", samples::GifPicture(3, 3), {";-)", "a&b", ":-\""}}};
}

class KEmoticons : public scratch::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    fs::create_directories(dir_ / "kde-data" / "emoticons");
  }

  /// A theme folder where KEmoticons looks for themes: ROOT/emoticons/NAME.
  fs::path ThemeFolder(const std::string& name) const {
    return dir_ / "kde-data" / "emoticons" / name;
  }

  /// A KDE theme in `folder`, written here, of `emoticons` in their order.
  static void WriteKdeTheme(const fs::path& folder, const std::vector<Seen>& emoticons) {
    fs::create_directories(folder);
    std::string xml = "<?xml version=\"1.0\"?>\n<messaging-emoticon-map>\n";
    for (const Seen& emoticon : emoticons) {
      xml += "<emoticon file=\"" + XmlEscaped(emoticon.picture) + "\">";
      for (const std::string& text : emoticon.texts) {
        xml += "<string>" + XmlEscaped(text) + "</string>";
      }
      xml += "</emoticon>\n";
      WriteBytes(folder / emoticon.picture, emoticon.bytes);
    }
    WriteBytes(folder / "emoticons.xml", xml + "</messaging-emoticon-map>\n");
  }

  /// emoconv-cli writes the pack `source` as a theme of `format` into `folder`.
  void WriteWithEmoconv(const std::string& format, const fs::path& source,
                        const fs::path& folder) const {
    const ShellResult run = RunShell(Bounded(60, 16) + "{cli} --to " + format + " --pack-dir " +
                                     ShellQuoted(folder) + " " + ShellQuoted(source));
    ASSERT_EQ(run.status, 0) << run.err;
  }

  /// KEmoticons' writer makes a theme of `format` in `folder` (which must not be there yet)
  /// from `emoticons`, their pictures copied in from a folder of their own.
  void WriteWithKEmoticons(const std::string& format, const fs::path& folder,
                           const std::vector<Seen>& emoticons) const {
    const fs::path pictures = dir_ / ("pictures-" + folder.filename().string());
    fs::create_directories(pictures);
    std::string lines;
    for (const Seen& emoticon : emoticons) {
      WriteBytes(pictures / emoticon.picture, emoticon.bytes);
      lines += (pictures / emoticon.picture).string() + "\t";
      for (std::size_t i = 0; i < emoticon.texts.size(); ++i) {
        lines += (i ? " " : "") + emoticon.texts[i];
      }
      lines += "\n";
    }
    WriteBytes(dir_ / "emoticons.in", lines);
    const ShellResult run = RunShell(Bounded(60, 16) + ShellQuoted(KEMOTICONS_HELPER) + " write " +
                                     format + " " + ShellQuoted(folder) + " < emoticons.in");
    ASSERT_EQ(run.status, 0) << run.err;
  }

  /// What KEmoticons reads in the theme `folder`, sorted by picture as it prints them.
  std::vector<Seen> ReadWithKEmoticons(const fs::path& folder) const {
    const ShellResult run = RunShell(Bounded(60, 16) + ShellQuoted(KEMOTICONS_HELPER) + " read " +
                                     ShellQuoted(folder) + " > kemoticons.out");
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<Seen> seen;
    std::istringstream lines(ReadBytes(dir_ / "kemoticons.out"));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("emoticon ", 0) == 0) seen.push_back({line.substr(9), {}, {}});
      if (seen.empty()) continue;
      if (line.rfind("bytes ", 0) == 0) seen.back().bytes = FromHex(line.substr(6));
      if (line.rfind("text ", 0) == 0) seen.back().texts.push_back(line.substr(5));
    }
    return seen;
  }

  /// What emoconv's reader gives for the pack `folder`, each picture's bytes from the pack, in
  /// the pack's order; in `findings`, what the check then says, as on the way to the list.
  static std::vector<Seen> ReadWithEmoconv(const fs::path& folder,
                                           std::vector<PackFinding>* findings = nullptr) {
    PackFailure failure;
    const std::optional<OpenedPack> opened = OpenPack(folder.string(), std::nullopt, failure);
    EXPECT_TRUE(opened) << failure.detail;
    if (!opened) return {};
    const PackReading reading = ReadPack(*opened);
    EXPECT_FALSE(reading.failure) << reading.failure->detail;
    if (findings) *findings = CheckPack(reading, *opened->files, {}).findings;
    std::vector<Seen> seen;
    for (const PackEmoticon& emoticon : reading.pack.emoticons) {
      seen.push_back({emoticon.picture,
                      opened->files->ReadFile(emoticon.picture, kPackPictureLimit).bytes,
                      emoticon.texts});
    }
    return seen;
  }
};

class KEmoticonsFormats : public KEmoticons, public testing::WithParamInterface<const char*> {};

TEST_P(KEmoticonsFormats, ReadWhatEmoconvWrites) {
  const std::vector<Seen> emoticons = SharedEmoticons();
  WriteKdeTheme(dir_ / "source", emoticons);
  const fs::path theme = ThemeFolder("written-by-emoconv");
  WriteWithEmoconv(GetParam(), dir_ / "source", theme);
  EXPECT_EQ(ReadWithKEmoticons(theme), emoticons);
}

TEST_P(KEmoticonsFormats, WriteWhatEmoconvReads) {
  const std::vector<Seen> emoticons = SharedEmoticons();
  const fs::path theme = ThemeFolder("written-by-kemoticons");
  WriteWithKEmoticons(GetParam(), theme, emoticons);
  // KEmoticons reads its own theme so, and so must emoconv (the Pidgin writer puts each new
  // emoticon first, hence sorted); its check names only the emoji, which the list cannot hold.
  EXPECT_EQ(ReadWithKEmoticons(theme), emoticons);
  std::vector<PackFinding> findings;
  EXPECT_EQ(SortedByPicture(ReadWithEmoconv(theme, &findings)), emoticons);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].kind, PackFindingKind::kTextNotStorable);
  EXPECT_EQ(findings[0].text, "😀");
  EXPECT_EQ(findings[0].picture, "grin.jpg");
}

// On the way to the messenger's list, the emoji of a theme KEmoticons wrote is named, never
// dropped unsaid; the rest arrives.
TEST_P(KEmoticonsFormats, TextsWindows1250CannotHoldAreNamedOnTheWayToTheList) {
  const fs::path theme = ThemeFolder("with-emoji");
  WriteWithKEmoticons(GetParam(), theme, SharedEmoticons());
  const ShellResult run =
      RunShell(Bounded(60, 16) + "{cli} " + ShellQuoted(theme) + " > emotki.lst");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("\"😀\" of picture \"grin.jpg\" is dropped: Windows-1250 cannot hold it"),
            std::string::npos)
      << run.err;
  const std::string list = ReadBytes(dir_ / "emotki.lst");
  EXPECT_NE(list.find("\r\nza\xBF\xF3\xB3\xE6\r\ngrin.jpg\r\n"), std::string::npos) << list;
  EXPECT_NE(list.find("\r\n<3\r\nsmile.png\r\n"), std::string::npos) << list;
}

INSTANTIATE_TEST_SUITE_P(Themes, KEmoticonsFormats,
                         testing::Values("kde", "pidgin", "adium", "xmpp"));

// KEmoticons' limits, each shown to be its own: the same theme read by both, or what its writer
// makes of texts, with what emoconv gives beside it.

// Its Pidgin reader takes the [default] section only; Pidgin itself, and emoconv, read them all.
TEST_F(KEmoticons, PidginReaderReadsTheDefaultSectionOnly) {
  const fs::path theme = ThemeFolder("sections");
  fs::create_directories(theme);
  const std::string smile = samples::PngPicture(2, 2), wink = samples::GifPicture(2, 2);
  WriteBytes(theme / "smile.png", smile);
  WriteBytes(theme / "wink.gif", wink);
  WriteBytes(theme / "theme",
             "Name=Sections\nDescription=Sections\nAuthor=Me\n\n[default]\nsmile.png :)\n\n"
             "[XMPP]\nwink.gif ;)\n");
  EXPECT_EQ(ReadWithKEmoticons(theme), (std::vector<Seen>{{"smile.png", smile, {":)"}}}));
  EXPECT_EQ(ReadWithEmoconv(theme),
            (std::vector<Seen>{{"smile.png", smile, {":)"}}, {"wink.gif", wink, {";)"}}}));
}

// emoconv writes a blank and a backslash in a Pidgin text with a backslash before it, as
// Pidgin reads them; KEmoticons splits at the blank and keeps every backslash.
TEST_F(KEmoticons, PidginReaderTakesBackslashesLiterally) {
  const std::string smile = samples::PngPicture(2, 2);
  WriteKdeTheme(dir_ / "source", {{"smile.png", smile, {": x", "\\o/"}}});
  const fs::path theme = ThemeFolder("backslashes");
  WriteWithEmoconv("pidgin", dir_ / "source", theme);
  EXPECT_NE(ReadBytes(theme / "theme").find("\nsmile.png :\\ x \\\\o/\n"), std::string::npos);
  // The helper shows a backslash doubled.
  EXPECT_EQ(ReadWithKEmoticons(theme),
            (std::vector<Seen>{{"smile.png", smile, {":\\\\", "x", "\\\\\\\\o/"}}}));
  EXPECT_EQ(ReadWithEmoconv(theme), (std::vector<Seen>{{"smile.png", smile, {": x", "\\o/"}}}));
}

// KEmoticons' writers take a picture's texts as one string split at blanks, so no text of
// theirs holds a blank, and write them unescaped: a backslash in its Pidgin theme escapes the
// next character for every reader that follows Pidgin.
TEST_F(KEmoticons, WritersSplitAtBlanksAndEscapeNothing) {
  const std::string smile = samples::PngPicture(2, 2);
  const fs::path kde = ThemeFolder("split");
  WriteWithKEmoticons("kde", kde, {{"smile.png", smile, {"a b"}}});
  EXPECT_EQ(ReadWithEmoconv(kde), (std::vector<Seen>{{"smile.png", smile, {"a", "b"}}}));

  const fs::path pidgin = ThemeFolder("unescaped");
  WriteWithKEmoticons("pidgin", pidgin, {{"smile.png", smile, {"\\o/"}}});
  EXPECT_NE(ReadBytes(pidgin / "theme").find("\nsmile.png \\o/"), std::string::npos);
  EXPECT_EQ(ReadWithEmoconv(pidgin), (std::vector<Seen>{{"smile.png", smile, {"o/"}}}));
}

// Its XML reader (Qt 5's) keeps 16 bits of a character reference beyond U+FFFF.
TEST_F(KEmoticons, XmlReaderCutsCharacterReferencesTo16Bits) {
  const fs::path theme = ThemeFolder("reference");
  fs::create_directories(theme);
  const std::string smile = samples::PngPicture(2, 2);
  WriteBytes(theme / "smile.png", smile);
  WriteBytes(theme / "emoticons.xml",
             "<?xml version=\"1.0\"?>\n<messaging-emoticon-map>\n<emoticon file=\"smile.png\">"
             "<string>&#x1F600;</string><string>&#x105;</string></emoticon>\n"
             "</messaging-emoticon-map>\n");
  EXPECT_EQ(ReadWithKEmoticons(theme),
            (std::vector<Seen>{{"smile.png", smile, {"\xEF\x98\x80", "ą"}}}));  // U+F600
  EXPECT_EQ(ReadWithEmoconv(theme), (std::vector<Seen>{{"smile.png", smile, {"😀", "ą"}}}));
}

// KEmoticons keys emoticons by picture: of two emoticons of one picture it keeps one.
TEST_F(KEmoticons, KeepsOneEmoticonAPicture) {
  const std::string smile = samples::PngPicture(2, 2);
  const std::vector<Seen> twice = {{"smile.png", smile, {":)"}}, {"smile.png", smile, {":-)"}}};
  const fs::path theme = ThemeFolder("one-picture");
  WriteKdeTheme(theme, twice);
  const std::vector<Seen> kemoticons = ReadWithKEmoticons(theme);
  ASSERT_EQ(kemoticons.size(), 1u);
  EXPECT_EQ(ReadWithEmoconv(theme), twice);
}

}  // namespace
}  // namespace emoconv
