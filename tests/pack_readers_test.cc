// SPDX-License-Identifier: MIT
// Each pack format read from a small pack made here: the emoticons (texts and picture) it must
// give, its escapes and what it reports; and the format found from names and content.
#include "packs/readers/pack_readers.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <plist/plist.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "packs/check/pack_check.h"
#include "packs/model/pack_text.h"
#include "packs/pipeline/open_pack.h"
#include "packs/readers/xml_encodings.h"
#include "packs/readers/xml_tree.h"
#include "tests/pack_fixtures.h"

namespace emoconv {
namespace {

using pack_test::MemoryFiles;

// One emoticon a reader must give: the picture path as the reading reports it (joined to the
// definition file's folder where the format does that), its texts in the order read, and whether
// it is hidden. `hidden` defaults to false, so only rows that expect a hidden emoticon set it.
struct Expected {
  std::string picture;
  std::vector<std::string> texts;
  bool hidden = false;
};

/// A finding as a test pins it: what, and where.
struct Found {
  // The kind of finding. The enum has no printer here, so PrintTo below shows it as its integer.
  PackFindingKind kind;
  std::string file;
  std::size_t line = 0;
  // All three fields must match, so EXPECT_EQ on two vectors of Found checks the kind, the file
  // and the line of every finding, in order.
  bool operator==(const Found& other) const {
    return kind == other.kind && file == other.file && line == other.line;
  }
};

// gtest finds this overload by argument-dependent lookup in this namespace. It uses it to print
// each Found in a failure message, as "{kind 3, file:7}", instead of a byte dump.
void PrintTo(const Found& found, std::ostream* out) {
  *out << "{kind " << static_cast<int>(found.kind) << ", " << found.file << ":" << found.line
       << "}";
}

// Reduces findings to kind, file and line, keeping their order. Details, texts and file lists are
// dropped, so the tables pin only where a finding falls and what kind it is; tests that care about
// the rest read those fields directly.
std::vector<Found> FoundIn(const std::vector<PackFinding>& findings) {
  std::vector<Found> found;
  for (const PackFinding& finding : findings) {
    found.push_back({finding.kind, finding.place.file, finding.place.line});
  }
  return found;
}

/// The reader of `format` alone, on `files`.
PackReading ReadAlone(PackFormat format, const std::string& file,
                      const std::map<std::string, std::string>& files) {
  // Builds the opened pack by hand, skipping archive opening and format detection. The reader
  // chosen is always the one for `format`, whatever the content would suggest, and `files` is the
  // whole of what it can see.
  OpenedPack opened;
  opened.files = std::make_unique<MemoryFiles>(files);
  opened.definition_file = file;
  opened.format = format;
  return ReadPack(opened);
}

// One row of the parameterised suite: a pack held in memory, the format it must be read as, and
// what that reading must give. The emoticons and findings are compared in order.
struct FormatCase {
  const char* name;
  PackFormat format;
  std::string file;  ///< the definition file
  // Every file of the pack, path to bytes. For every row but the bare folder, this must hold
  // `file`, because AreFoundFromTheFilesAlone looks it up with at().
  std::map<std::string, std::string> files;
  // The emoticons in the order the reader must give them; the count is asserted before any is
  // compared.
  std::vector<Expected> emoticons;
  // The findings the reader alone must report, as FoundIn reduces them, in order; empty means none
  // at all.
  std::vector<Found> findings;
  std::vector<std::size_t> lines;  ///< of the emoticons, where the format has lines
  bool told_by_content = true;     ///< whether the content alone tells the format
};

// Builds with libplist a binary plist holding the same "smile.png" entry as the XML Adium row, so
// the Adium reader is also tested on the binary form. Its texts are ":)" and one with a double
// quote.
std::string BinaryPlist() {
  plist_t root = plist_new_dict();
  plist_t emoticons = plist_new_dict();
  plist_t smile = plist_new_dict();
  plist_t texts = plist_new_array();
  plist_array_append_item(texts, plist_new_string(":)"));
  plist_array_append_item(texts, plist_new_string(":-\""));
  plist_dict_set_item(smile, "Equivalents", texts);
  plist_dict_set_item(smile, "Name", plist_new_string("Smile"));
  plist_dict_set_item(emoticons, "smile.png", smile);
  plist_dict_set_item(root, "AdiumSetVersion", plist_new_uint(1));
  plist_dict_set_item(root, "Emoticons", emoticons);
  char* bytes = nullptr;
  uint32_t length = 0;
  // plist_to_bin allocates the output buffer. It is copied into the string and then released with
  // std::free. Freeing the root also frees the dictionaries and strings set into it.
  plist_to_bin(root, &bytes, &length);
  std::string out(bytes, length);
  std::free(bytes);
  plist_free(root);
  return out;
}

// Encodes `text` as UTF-16 little-endian with its byte-order mark FF FE in front. Each code unit
// is written low byte first, so u"A" gives "\xFF\xFE" "A\0". Code units pass as they are, so a
// character outside the basic plane, written in the source as a surrogate pair, gives its two
// units.
std::string Utf16Le(std::u16string_view text) {
  std::string out = "\xFF\xFE";
  for (const char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

const std::vector<FormatCase>& Cases() {
  static const std::vector<FormatCase> cases = {
      {"pidgin theme: sections, hidden line, escapes, comments",
       PackFormat::kPidgin,
       "theme",
       {{"theme",
         "Name=Demo\nDescription=A demo\nAuthor=Me\n# a comment\n[default]\n"
         "smile.png  :)\t:-)  \\:\\ x\n! wink.gif ;) \\#\n\n[XMPP]\n  # another\n"
         "smile.png :) :-P\n"}},
       {{"smile.png", {":)", ":-)", ": x"}},
        {"wink.gif", {";)", "#"}, true},
        {"smile.png", {":)", ":-P"}}},
       {},
       {6, 7, 11}},
      {"adium XML plist, in a folder of its own",
       PackFormat::kAdium,
       "Set.AdiumEmoticonset/Emoticons.plist",
       {{"Set.AdiumEmoticonset/Emoticons.plist",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>AdiumSetVersion</key><integer>1</integer>
<key>Emoticons</key><dict>
 <key>smile.png</key><dict><key>Equivalents</key>
  <array><string>:)</string><string>:-&quot;</string></array><key>Name</key><string>Smile</string></dict>
 <key>old.gif</key><dict><key>String Representations</key>
  <array><string>:o</string><integer>5</integer></array></dict>
 <key>odd.png</key><string>no dictionary</string>
</dict></dict></plist>
)"}},
       {{"Set.AdiumEmoticonset/smile.png", {":)", ":-\""}},
        {"Set.AdiumEmoticonset/old.gif", {":o", ""}}},
       {{PackFindingKind::kUnreadLine, "Set.AdiumEmoticonset/Emoticons.plist", 10}},
       {6, 8}},
      {"adium binary plist",
       PackFormat::kAdium,
       "Emoticons.plist",
       {{"Emoticons.plist", BinaryPlist()}},
       {{"smile.png", {":)", ":-\""}}},
       {},
       {}},
      {"xmpp icondef: texts, the first picture object, a sound skipped",
       PackFormat::kXmpp,
       "Demo/icondef.xml",
       {{"Demo/icondef.xml",
         "<?xml version='1.0' encoding='UTF-8'?>\n<icondef>\n<meta><name>Demo</name>"
         "<version>1.0</version><author jid='a@b'>Me</author></meta>\n"
         "<icon><text>:-)</text><text xml:lang='en'>:)</text>\n"
         "<object mime='audio/x-wav'>s.wav</object><object mime='image/png'> smile.png "
         "</object></icon>\n<icon><text>&lt;3</text><object mime='image/gif'>img/heart.gif"
         "</object></icon>\n<icon><text>x</text><object mime='audio/x-wav'>x.wav</object>"
         "</icon>\n</icondef>\n"}},
       {{"Demo/smile.png", {":-)", ":)"}}, {"Demo/img/heart.gif", {"<3"}}},
       {{PackFindingKind::kUnreadLine, "Demo/icondef.xml", 7}},
       {4, 6}},
      {"kde emoticons.xml: a name without its extension",
       PackFormat::kKde,
       "emoticons.xml",
       {{"emoticons.xml",
         "<?xml version=\"1.0\"?>\n<messaging-emoticon-map>\n"
         "<emoticon file=\"face-smile\"><string>:-)</string><string>:)</string></emoticon>\n"
         "<emoticon file=\"face-wink.png\"><string>;-)</string></emoticon>\n"
         "</messaging-emoticon-map>\n"},
        {"face-smile.png", "x"},
        {"face-wink.png", "x"}},
       {{"face-smile.png", {":-)", ":)"}}, {"face-wink.png", {";-)"}}},
       {},
       {3, 4}},
      {"xmpp icondef of an older set: <graphic>, the first picture of an icon wins",
       PackFormat::kXmpp,
       "icondef.xml",
       {{"icondef.xml",
         "<icondef>\n<icon><text>:)</text><graphic mime='image/gif'>smile.gif</graphic></icon>\n"
         "<icon><text>;)</text><object mime='audio/x-wav'>w.wav</object>"
         "<graphic mime='image/png'>wink.png</graphic><object mime='image/gif'>wink.gif</object>"
         "</icon>\n<icon><text>:(</text><object mime='image/png'>sad.png</object>"
         "<graphic mime='image/gif'>sad.gif</graphic></icon>\n"
         "<icon><text>:o</text><graphic mime='audio/x-wav'>o.wav</graphic></icon>\n</icondef>\n"}},
       {{"smile.gif", {":)"}}, {"wink.png", {";)"}}, {"sad.png", {":("}}},
       {{PackFindingKind::kUnreadLine, "icondef.xml", 5}},
       {2, 3, 4}},
      // Polish letters: ą ś ż Ł, whose bytes differ between the two code pages.
      {"xmpp icondef in Windows-1250",
       PackFormat::kXmpp,
       "icondef.xml",
       {{"icondef.xml",
         "<?xml version='1.0' encoding='windows-1250'?>\n<icondef>\n<icon><text>\xB9</text>"
         "<text>\xA3\xBF</text><object mime='image/gif'>\x9Cmiech.gif</object></icon>\n"
         "</icondef>\n"}},
       {{"\xC5\x9Bmiech.gif", {"\xC4\x85", "\xC5\x81\xC5\xBC"}}},
       {},
       {3}},
      {"xmpp icondef in ISO-8859-2",
       PackFormat::kXmpp,
       "icondef.xml",
       {{"icondef.xml",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<icondef>\n<icon><text>\xB1</text>"
         "<text>\xA3\xBF</text><graphic mime='image/gif'>\xB6miech.gif</graphic></icon>\n"
         "</icondef>\n"}},
       {{"\xC5\x9Bmiech.gif", {"\xC4\x85", "\xC5\x81\xC5\xBC"}}},
       {},
       {3}},
      {"kde emoticons.xml in ISO-8859-2, a name without its extension",
       PackFormat::kKde,
       "emoticons.xml",
       {{"emoticons.xml",
         "<?xml version=\"1.0\" encoding=\"latin2\"?>\n<messaging-emoticon-map>\n"
         "<emoticon file=\"\xB6miech\"><string>\xB1</string><string>\xA3\xBF</string>"
         "</emoticon>\n</messaging-emoticon-map>\n"},
        {"\xC5\x9Bmiech.png", "x"}},
       {{"\xC5\x9Bmiech.png", {"\xC4\x85", "\xC5\x81\xC5\xBC"}}},
       {},
       {3}},
      {"kde emoticons.xml in Windows-1250",
       PackFormat::kKde,
       "emoticons.xml",
       {{"emoticons.xml",
         "<?xml version=\"1.0\" encoding=\"CP1250\"?>\n<messaging-emoticon-map>\n"
         "<emoticon file=\"\x9Cmiech.png\"><string>\xB9</string><string>\xA3\xBF</string>"
         "</emoticon>\n</messaging-emoticon-map>\n"}},
       {{"\xC5\x9Bmiech.png", {"\xC4\x85", "\xC5\x81\xC5\xBC"}}},
       {},
       {3}},
      {"miranda UTF-16 with its escapes, a hidden smiley, a regular expression left",
       PackFormat::kMiranda,
       "set.msl",
       {{"set.msl",
         Utf16Le(u"; comment\r\nName = \"Demo\"\r\nSmiley = \"smile.png\", 0, \":-) :) "
                 u"a%%_%%b\", \":-)\"\r\nSmiley* = \"q.gif\", 0, \"%%''%%x &#261;&#128512;\", "
                 u"\"q\"\r\nSmiley = \"r.gif\", 0, R\":-?\\)\", \"r\"\r\n")}},
       {{"smile.png", {":-)", ":)", "a b"}}, {"q.gif", {"\"x", "\xC4\x85\xF0\x9F\x98\x80"}, true}},
       {{PackFindingKind::kUnreadLine, "set.msl", 5}},
       {3, 4}},
      {"miranda without byte-order mark: Windows-1250",
       PackFormat::kMiranda,
       "set.asl",
       {{"set.asl", "Smiley = \"smile.png\", 0, \":\xB9\", \"x\"\n"}},
       {{"smile.png", {":\xC4\x85"}}},
       {},
       {1}},
      {"phpbb pak: one line a text, lines of a picture gathered, escaped quote",
       PackFormat::kPhpbb,
       "smilies.pak",
       {{"smilies.pak",
         "'smile.gif', '15', '17', '1', 'Smile', ':)', \n"
         "'wink.gif', '15', '17', '1', 'Wink', ';)', \n"
         "'smile.gif', '15', '17', '0', 'Smile', ':\\'-)', \n"
         "not a line\n"}},
       {{"smile.gif", {":)", ":'-)"}}, {"wink.gif", {";)"}}},
       {{PackFindingKind::kUnreadLine, "smilies.pak", 4}},
       {1, 2}},
      {"a bare folder: one emoticon a picture, :name:",
       PackFormat::kFolder,
       "",
       {{"a.gif", "x"}, {"sub/b.PNG", "x"}, {"readme.txt", "x"}},
       {{"a.gif", {":a:"}}, {"sub/b.PNG", {":b:"}}},
       {},
       {}},
      {"messenger's list: records of one picture in a row are one emoticon",
       PackFormat::kZelvo,
       "emotki.lst",
       {{"emotki.lst",
         "-1\r\n:)\r\nsmile.gif\r\n-1\r\n:-)\r\nsmile.gif\r\n5\r\n;)\r\nwink.gif\r\n"
         "-1\r\n:D\r\nsmile.gif\r\n-1\r\n"}},
       {{"smile.gif", {":)", ":-)"}}, {"wink.gif", {";)"}}, {"smile.gif", {":D"}}},
       {{PackFindingKind::kDifferingNetworkValue, "emotki.lst", 7},
        {PackFindingKind::kUnreadLine, "emotki.lst", 13}},
       {1, 7, 10}},
      {"messenger's list: an incomplete record is named at its first line",
       PackFormat::kZelvo,
       "emotki.lst",
       {{"emotki.lst", "-1\r\n:)\r\nsmile.gif\r\n-1\r\n:D\r\n"}},
       {{"smile.gif", {":)"}}},
       {{PackFindingKind::kUnreadLine, "emotki.lst", 4}},
       {1}},
      {"messenger's list: a blank picture line names no picture, wherever it stands",
       PackFormat::kZelvo,
       "emotki.lst",
       {{"emotki.lst", "-1\n:)\nsmile.gif\n-1\n:(\n\n-1\n:D\nsmile.gif\n-1\n:P\n\n"}},
       {{"smile.gif", {":)"}}, {"smile.gif", {":D"}}},
       {{PackFindingKind::kUnreadLine, "emotki.lst", 4},
        {PackFindingKind::kUnreadLine, "emotki.lst", 10}},
       {1, 7},
       false},
      {"definition list: plain and group lines as the conversion reads them",
       PackFormat::kDefinitions,
       "lista.txt",
       {{"lista.txt", "\":)\",\"usmiech.gif\"\r\n(\":D\",\"~xD~\"),\"smiech.gif\"\r\n\r\n(x\r\n"}},
       {{"usmiech.gif", {":)"}}, {"smiech.gif", {":D", "xD"}}},
       {{PackFindingKind::kUnreadLine, "lista.txt", 4}},
       {1, 2}},
  };
  // In the XML Adium row, a non-string in an array gives an empty text and a key whose value is no
  // dictionary is an unread line (10). In the Zelvo rows, each record is three lines: a number, a
  // text and a picture. Adjacent records of one picture merge, a number other than -1 is named,
  // and a record cut short is unread at its first line. The blank-picture Zelvo row clears
  // told_by_content, so it is not run against the name "renamed.txt".
  return cases;
}

// gtest prints a failing parameter with this, so a failure shows the row's name rather than every
// byte of its files.
void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }

// Empty fixture: TestWithParam only supplies GetParam, and both tests below read their row from
// it.
class PackReaders : public testing::TestWithParam<FormatCase> {};

TEST_P(PackReaders, GiveTheirEmoticons) {
  const FormatCase& row = GetParam();
  const PackReading reading = ReadAlone(row.format, row.file, row.files);
  // The message after << is evaluated only when the assertion fails, that is when failure is set,
  // so the dereference never meets an empty optional.
  ASSERT_FALSE(reading.failure) << reading.failure->detail;
  EXPECT_EQ(reading.pack.format, row.format);
  // Asserted, not expected: the loop below indexes both lists by the same i, so a count mismatch
  // stops the test before any out-of-range index.
  ASSERT_EQ(reading.pack.emoticons.size(), row.emoticons.size());
  for (std::size_t i = 0; i < row.emoticons.size(); ++i) {
    const PackEmoticon& got = reading.pack.emoticons[i];
    EXPECT_EQ(got.picture, row.emoticons[i].picture) << i;
    EXPECT_EQ(got.texts, row.emoticons[i].texts) << i;
    EXPECT_EQ(got.hidden, row.emoticons[i].hidden) << i;
    // A bare folder has no definition file (its row's `file` is ""), so each of its emoticons is
    // placed at its own picture; every other format places its emoticons in the definition file.
    EXPECT_EQ(got.place.file, row.format == PackFormat::kFolder ? got.picture : row.file);
    // Rows without lines (the binary plist and the folder) skip this check, since their emoticons
    // have no line to pin.
    if (!row.lines.empty()) {
      EXPECT_EQ(got.place.line, row.lines[i]) << i;
    }
  }
  EXPECT_EQ(FoundIn(reading.findings), row.findings);
}

// Detection is tested on the definition file's name and bytes alone, with no other file of the
// pack in sight.
TEST_P(PackReaders, AreFoundFromTheFilesAlone) {
  const FormatCase& row = GetParam();
  // The folder row has no definition file; its `file` is "" and not a key of `files`, so at()
  // would throw.
  if (row.format == PackFormat::kFolder) return;
  const std::string& bytes = row.files.at(row.file);
  const std::string_view name = NameOfPath(row.file);
  EXPECT_EQ(DetectFileFormat(name, bytes), row.format);
  // The content alone tells the formats whose names say nothing fixed.
  if (row.told_by_content && (row.format == PackFormat::kAdium || row.format == PackFormat::kXmpp ||
                              row.format == PackFormat::kKde || row.format == PackFormat::kZelvo)) {
    // "renamed.txt" carries no name that points to any of these formats, so only the content can
    // give the expected one.
    EXPECT_EQ(DetectFileFormat("renamed.txt", bytes), row.format);
  }
}

// Names each instance after its row: the first 24 characters of the name, with every character
// that is not a letter or digit turned into '_', then its index. "adium binary plist" gives
// "adium_binary_plist_2". The index keeps names unique even when two rows share their first 24
// characters, as the Zelvo and KDE rows do.
INSTANTIATE_TEST_SUITE_P(Formats, PackReaders, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                           std::string name;
                           for (const char c : std::string_view(info.param.name).substr(0, 24)) {
                             // Cast to unsigned char first: std::isalnum on a negative char is
                             // undefined, and a name could hold bytes above 0x7F.
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name + "_" + std::to_string(info.index);
                         });

// A picture line of a theme read as Pidgin 2 reads it: escapes undone before anything is
// trimmed, so a blank escaped at the line's very end stays.
TEST(PidginTheme, EscapesAreUndoneBeforeTheLineIsTrimmed) {
  const struct {
    const char* name;
    std::string line;  ///< after "smile.png "
    std::vector<std::string> texts;
    // Whether the reader must name a lone backslash, one with nothing after it to escape, as a
    // finding.
    bool lone_backslash;
  } rows[] = {
      {"a blank escaped at the line's end", "trail\\ ", {"trail "}, false},
      {"an escaped blank, then blanks", "a\\  \t ", {"a "}, false},
      {"a blank escaped first", "\\ lead x", {" lead", "x"}, false},
      {"an escaped backslash at the end", "a\\\\", {"a\\"}, false},
      {"an escaped backslash before a blank", "x\\\\ y", {"x\\", "y"}, false},
      {"a lone backslash at the end", ":) trail\\", {":)", "trail\\"}, true},
      {"an escaped backslash and a lone one", "a\\\\\\", {"a\\\\"}, true},
      {"a lone backslash alone", ":) \\", {":)", "\\"}, true},
      {"blanks at the end, not escaped", ":)  \t", {":)"}, false},
      {"an escaped tab", "x\\\ty", {"x\ty"}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const PackReading reading = ReadAlone(
        PackFormat::kPidgin, "theme",
        {{"theme", "Name=x\nDescription=x\nAuthor=x\n[default]\nsmile.png " + row.line + "\n"}});
    ASSERT_EQ(reading.pack.emoticons.size(), 1u);
    EXPECT_EQ(reading.pack.emoticons[0].texts, row.texts);
    std::vector<Found> expected;
    if (row.lone_backslash) expected.push_back({PackFindingKind::kLoneBackslash, "theme", 5});
    EXPECT_EQ(FoundIn(reading.findings), expected);
    // Checked only when a finding exists, so findings[0] is never read from an empty list when the
    // ASSERT-free comparison above has already failed. In every lone-backslash row, the text
    // holding that backslash is the last one.
    if (row.lone_backslash && !reading.findings.empty()) {
      EXPECT_EQ(reading.findings[0].text, row.texts.back());
    }
  }
}

// Pidgin takes a "Name=", "Description=", "Icon=" or "Author=" line (in any letter case) as the
// header's wherever it stands; any other line of a section is a picture's.
TEST(PidginTheme, HeaderLinesCountInSectionsToo) {
  const PackReading reading =
      ReadAlone(PackFormat::kPidgin, "theme",
                {{"theme",
                  "Name=Demo\nDescription=d\nAuthor=a\n[default]\nsmile.png :)\n"
                  "  AUTHOR=Someone else\nicon=smile.png\nx=y.png :(\n"}});
  EXPECT_EQ(reading.pack.info.author, "Someone else");
  ASSERT_EQ(reading.pack.emoticons.size(), 2u);
  EXPECT_EQ(reading.pack.emoticons[1].picture, "x=y.png");
  EXPECT_EQ(reading.pack.emoticons[1].place.line, 8u);
  EXPECT_TRUE(reading.findings.empty());
}

// A name that starts with a backslash is a path from the root on Windows: refused, at its line,
// whichever reader meets it; so is an archive entry named so.
TEST(PackPaths, ANameStartingWithABackslashIsRefused) {
  const PackReading miranda =
      ReadAlone(PackFormat::kMiranda, "set/set.msl",
                {{"set/set.msl",
                  "Name = \"x\"\nSmiley = \"\\evil.png\", 0, \":)\", \":)\"\n"
                  "Smiley = \"ok\\smile.png\", 0, \":D\", \":D\"\n"}});
  EXPECT_EQ(FoundIn(miranda.findings),
            (std::vector<Found>{{PackFindingKind::kPictureOutsidePack, "set/set.msl", 2}}));
  ASSERT_EQ(miranda.pack.emoticons.size(), 1u);
  EXPECT_EQ(miranda.pack.emoticons[0].picture, "set/ok/smile.png");

  // The same three entries in both archive kinds: the backslash entry must be left out while the
  // pack is opened, with "path" as the reason, before any reader sees it.
  for (const char* kind : {"zip", "tar.gz"}) {
    SCOPED_TRACE(kind);
    PackFailure failure;
    const std::optional<OpenedPack> opened = OpenArchiveBytes(
        pack_test::MakeArchive(
            {{"theme", "[default]\nsmile.png :)\n"}, {"smile.png", "png"}, {"\\evil.png", "x"}},
            kind),
        std::string("set.") + kind, std::nullopt, failure);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->skipped.size(), 1u);
    EXPECT_EQ(opened->skipped[0].kind, PackFindingKind::kSkippedEntry);
    EXPECT_EQ(opened->skipped[0].detail, "path");
    // Only the two other entries remain, listed in name order rather than the order they were
    // written to the archive.
    EXPECT_EQ(opened->files->List(), (std::vector<std::string>{"smile.png", "theme"}));
  }
}

// When an archive holds one path twice, the last copy is read: tar and unzip leave that one
// when they unpack the archive, so it is the one a messenger installing the pack reads. The
// earlier copy is named as left out.
TEST(PackPaths, APathTwiceInAnArchiveGivesItsLastCopy) {
  // Each path is written twice. The first theme names "first.png" with ":(", and the last names
  // "smile.png" with ":)". If the first copies were read, the emoticon, its text and the picture's
  // bytes below would all differ.
  for (const char* kind : {"zip", "tar.gz"}) {
    SCOPED_TRACE(kind);
    PackFailure failure;
    const std::optional<OpenedPack> opened =
        OpenArchiveBytes(pack_test::MakeArchive({{"theme", "[default]\nfirst.png :(\n"},
                                                 {"smile.png", "first"},
                                                 {"theme", "[default]\nsmile.png :)\n"},
                                                 {"smile.png", "last"}},
                                                kind),
                         std::string("set.") + kind, std::nullopt, failure);
    ASSERT_TRUE(opened);
    // Reads through the archive's own files, so the theme read is the copy the opener kept.
    const PackReading reading = ReadPack(*opened);
    ASSERT_EQ(reading.pack.emoticons.size(), 1u);
    EXPECT_EQ(reading.pack.emoticons[0].picture, "smile.png");
    EXPECT_EQ(reading.pack.emoticons[0].texts, std::vector<std::string>{":)"});
    // The bytes of the second "smile.png", showing the picture copy kept is the last one too.
    EXPECT_EQ(opened->files->ReadFile("smile.png", 100).bytes, "last");
    // Every skipped entry must be a duplicate. Its `picture` field holds the path left out, and
    // the earlier copies come in archive order: the theme first, then the picture.
    std::vector<std::string> twice;
    for (const PackFinding& skipped : opened->skipped) {
      EXPECT_EQ(skipped.detail, "twice");
      twice.push_back(skipped.picture);
    }
    EXPECT_EQ(twice, (std::vector<std::string>{"theme", "smile.png"}));
  }
}

// A lone CR inside a text (Miranda's "&#13;") reaches the model as it is, neither cutting the
// line nor lost; the check names it at the text's line and drops it.
TEST(PackTexts, ALoneCarriageReturnInATextIsNamed) {
  // "&#13;" is a character reference inside the first text. The picture file exists, so the
  // check's only finding can be about the text.
  const std::map<std::string, std::string> files = {
      {"set.msl", "Name = \"x\"\nSmiley = \"smile.png\", 0, \"a&#13;b :)\", \"a\"\n"},
      {"smile.png", "png"}};
  const PackReading reading = ReadAlone(PackFormat::kMiranda, "set.msl", files);
  ASSERT_EQ(reading.pack.emoticons.size(), 1u);
  // The carriage return survives reading inside "a\rb": the text is neither split nor dropped, and
  // the reader itself names nothing.
  EXPECT_EQ(reading.pack.emoticons[0].texts, (std::vector<std::string>{"a\rb", ":)"}));
  EXPECT_TRUE(reading.findings.empty());
  // The check, not the reader, names the control character. It reports it at the emoticon's line
  // with the character written as "\x0D" in the detail, and removes the text from the checked
  // pack, leaving ":)".
  const CheckedPack checked = CheckPack(reading, MemoryFiles(files), {});
  EXPECT_EQ(FoundIn(checked.findings),
            (std::vector<Found>{{PackFindingKind::kTextWithControlCharacter, "set.msl", 2}}));
  EXPECT_EQ(checked.findings[0].detail, "\\x0D");
  EXPECT_EQ(checked.pack.emoticons[0].texts, std::vector<std::string>{":)"});
}

// A KDE name without extension takes the picture of that stem whose name sorts first, as KDE
// tries the extensions in alphabetical order (gif before jpg before png); a name with its
// extension is taken as it is.
TEST(KdeEmoticons, ANameWithoutExtensionTakesTheFirstPictureOfItsStem) {
  // "smile" has gif, jpg, png and txt files of its stem, and takes "smile.gif". "smile.png" is
  // written with its extension and taken as it is, even though a gif of that stem exists. "wink"
  // takes "wink.png". "gone" has no file of its stem and keeps its name as written, with no
  // finding from the reader.
  const PackReading reading = ReadAlone(
      PackFormat::kKde, "emoticons.xml",
      {{"emoticons.xml",
        "<messaging-emoticon-map>\n<emoticon file=\"smile\"><string>:)</string></emoticon>\n"
        "<emoticon file=\"smile.png\"><string>:-)</string></emoticon>\n"
        "<emoticon file=\"wink\"><string>;)</string></emoticon>\n"
        "<emoticon file=\"gone\"><string>:(</string></emoticon>\n"
        "</messaging-emoticon-map>\n"},
       {"smile.png", "x"},
       {"smile.jpg", "x"},
       {"smile.gif", "x"},
       {"smile.txt", "x"},
       {"wink.png", "x"},
       {"wink.tar.gz", "x"}});
  std::vector<std::string> pictures;
  for (const PackEmoticon& emoticon : reading.pack.emoticons) pictures.push_back(emoticon.picture);
  EXPECT_EQ(pictures, (std::vector<std::string>{"smile.gif", "smile.png", "wink.png", "gone"}));
  EXPECT_TRUE(reading.findings.empty());
}

// A fixed name decides the format whatever the content: "theme" with any bytes, or ".msl" in upper
// case with none. "list.txt" has no fixed meaning, so its content decides.
TEST(PackDetection, FixedNamesAndContentPickTheFormat) {
  EXPECT_EQ(DetectFileFormat("theme", "anything"), PackFormat::kPidgin);
  EXPECT_EQ(DetectFileFormat("SET.MSL", ""), PackFormat::kMiranda);
  EXPECT_EQ(DetectFileFormat("x.pak", ""), PackFormat::kPhpbb);
  EXPECT_EQ(DetectFileFormat("list.txt", "\":)\",\"a.gif\"\r\n"), PackFormat::kDefinitions);
  // Three lines whose third names a picture, but with commas: a definition list.
  EXPECT_EQ(DetectFileFormat("list.txt", "\":)\",\"a.gif\"\n\":(\",\"b.gif\"\nc.gif\n"),
            PackFormat::kDefinitions);
  // Format names are matched exactly in lower case: "Pidgin" with a capital names none.
  // PackFormatName gives that same lower-case name back.
  EXPECT_EQ(PackFormatNamed("zelvo"), PackFormat::kZelvo);
  EXPECT_EQ(PackFormatNamed("Pidgin"), std::nullopt);
  EXPECT_EQ(PackFormatName(PackFormat::kPhpbb), "phpbb");
}

// A pack of several definition files: the one read is told, and so are those not read.
TEST(PackDetection, DefinitionFilesNotReadAreNamedWithTheFormatRead) {
  // One zip with three definition files: two Pidgin themes, one of them in a subfolder, and an
  // XMPP icondef. Each row says which file the opener must pick, with or without a forced format.
  const std::string archive = pack_test::MakeArchive(
      {{"Set/theme", "[default]\nsmile.png :)\n"},
       {"Set/icondef.xml",
        "<icondef><icon><text>:(</text><object mime='image/png'>smile.png</object></icon>"
        "</icondef>"},
       {"Set/old/theme", "[default]\nsmile.png :P\n"},
       {"Set/smile.png", "png"}},
      "zip");
  const struct {
    std::optional<PackFormat> forced;
    std::string read;
    std::string format;
    std::vector<std::string> not_read;
  } rows[] = {
      {std::nullopt, "Set/icondef.xml", "xmpp", {"Set/old/theme", "Set/theme"}},
      {PackFormat::kPidgin, "Set/theme", "pidgin", {"Set/icondef.xml", "Set/old/theme"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.format);
    PackFailure failure;
    const std::optional<OpenedPack> opened =
        OpenArchiveBytes(archive, "set.zip", row.forced, failure);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->definition_file, row.read);
    const PackReading reading = ReadPack(*opened);
    // The one finding sits on the file read. Its detail is the name of the format read, and its
    // file list holds the definition files left aside.
    ASSERT_EQ(reading.findings.size(), 1u);
    const PackFinding& finding = reading.findings[0];
    EXPECT_EQ(finding.kind, PackFindingKind::kDefinitionFilesNotRead);
    EXPECT_EQ(finding.place.file, row.read);
    EXPECT_EQ(finding.detail, row.format);
    EXPECT_EQ(finding.files, row.not_read);
    EXPECT_EQ(reading.pack.emoticons.size(), 1u);
  }

  // One definition file: nothing to say.
  PackFailure failure;
  const std::optional<OpenedPack> alone = OpenArchiveBytes(
      pack_test::MakeArchive({{"theme", "[default]\nsmile.png :)\n"}, {"smile.png", "png"}}, "zip"),
      "one.zip", std::nullopt, failure);
  ASSERT_TRUE(alone);
  EXPECT_TRUE(alone->skipped.empty());
}

// A pack without a definition file: a tar in gzip holding a picture that `tootctl emoji import`
// takes is Mastodon's, whatever its name, as the server reads it; any other archive or folder
// of pictures is a bare folder, which gives the same emoticons, unless --from says otherwise.
TEST(PackDetection, PicturesAloneAreMastodonsInATarInGzipElseAFolder) {
  using pack_test::Entry;
  // The GIF entries hold the fixture's GIF bytes, while the PNG entries hold a single letter. Each
  // row's expected format and texts come from the whole pack: a ".tgz" or even ".zip" name on a
  // tar in gzip still gives Mastodon, while shadow "._" files, upper-case endings and JPEGs are
  // not Mastodon's. With only those present, the pack is a bare folder, where every picture gives
  // ":stem:".
  const std::string gif = pack_test::kGif;
  const struct {
    const char* name;
    // Rows of kind "folder" are written to a real folder on disk and opened by path; the other
    // kinds are built as archives in memory.
    const char* kind;   ///< "tar.gz", "zip", "tar", or "folder": written to disk
    const char* shown;  ///< the archive's name
    std::vector<Entry> entries;
    std::optional<PackFormat> forced;
    PackFormat format;
    std::vector<std::string> texts;  ///< of every emoticon read, in order
  } rows[] = {
      {"PNG and GIF pictures, a shadow file",
       "tar.gz",
       "emoji.tar.gz",
       {{"blob.png", "p"}, {"cat.gif", gif}, {"._blob.png", "s"}},
       std::nullopt,
       PackFormat::kMastodon,
       {":blob:", ":cat:"}},
      {"a .tgz, pictures in a folder and of other formats",
       "tar.gz",
       "emoji.tgz",
       {{"emoji/blob.png", "p"}, {"emoji/x.jpg", "j"}},
       std::nullopt,
       PackFormat::kMastodon,
       {":blob:"}},
      {"a tar in gzip named .zip",
       "tar.gz",
       "emoji.zip",
       {{"blob.gif", gif}},
       std::nullopt,
       PackFormat::kMastodon,
       {":blob:"}},
      {"only pictures the server skips: a shadow file, an upper-case ending, a JPEG",
       "tar.gz",
       "emoji.tar.gz",
       {{"._a.png", "s"}, {"B.PNG", "p"}, {"c.jpg", "j"}},
       std::nullopt,
       PackFormat::kFolder,
       {":._a:", ":B:", ":c:"}},
      {"a zip of pictures",
       "zip",
       "emoji.zip",
       {{"blob.png", "p"}},
       std::nullopt,
       PackFormat::kFolder,
       {":blob:"}},
      {"a plain tar of pictures",
       "tar",
       "emoji.tar",
       {{"blob.png", "p"}},
       std::nullopt,
       PackFormat::kFolder,
       {":blob:"}},
      {"a folder of pictures",
       "folder",
       "",
       {{"blob.png", "p"}, {"x.jpg", "j"}},
       std::nullopt,
       PackFormat::kFolder,
       {":blob:", ":x:"}},
      {"a folder of pictures read as Mastodon's when asked",
       "folder",
       "",
       {{"blob.png", "p"}, {"x.jpg", "j"}},
       PackFormat::kMastodon,
       PackFormat::kMastodon,
       {":blob:"}},
      {"a tar in gzip read as a folder when asked",
       "tar.gz",
       "emoji.tar.gz",
       {{"blob.png", "p"}, {"x.jpg", "j"}},
       PackFormat::kFolder,
       PackFormat::kFolder,
       {":blob:", ":x:"}},
      {"a theme beside the pictures",
       "tar.gz",
       "set.tar.gz",
       {{"theme", "[default]\nblob.png :)\n"}, {"blob.png", "p"}},
       std::nullopt,
       PackFormat::kPidgin,
       {":)"}},
      {"meta.json beside the pictures",
       "tar.gz",
       "set.tar.gz",
       {{"meta.json",
         R"({"emojis":[{"fileName":"blob.png","downloaded":true,"emoji":{"name":"b"}}]})"},
        {"blob.png", "p"}},
       std::nullopt,
       PackFormat::kMisskey,
       {":b:"}},
      {"a definition list the program wrote beside the pictures",
       "tar.gz",
       "set.tar.gz",
       {{"lista.txt", "\":)\",\"blob.png\"\r\n"}, {"blob.png", "p"}},
       std::nullopt,
       PackFormat::kDefinitions,
       {":)"}},
  };
  // The folder is named after the process id, so runs of this test in separate processes do not
  // share it. It is emptied before each folder row and removed at the end.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("emoconv-detect-" + std::to_string(::getpid()));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PackFailure failure;
    std::optional<OpenedPack> opened;
    if (std::string_view(row.kind) == "folder") {
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      for (const Entry& entry : row.entries) {
        // The temporary stream is closed at the end of this statement, so every picture is fully
        // written before OpenPack lists the folder. All folder entries are plain names, so no
        // subfolders are needed.
        std::ofstream(folder / entry.path, std::ios::binary) << entry.bytes;
      }
      // Opened by path, so detection runs on the folder exactly as it would for a folder given to
      // the program.
      opened = OpenPack(folder.string(), row.forced, failure);
    } else {
      opened = OpenArchiveBytes(pack_test::MakeArchive(row.entries, row.kind), row.shown,
                                row.forced, failure);
    }
    ASSERT_TRUE(opened) << failure.detail;
    // Format names are compared rather than enum values, so a failure shows which format was
    // found.
    EXPECT_EQ(PackFormatName(opened->format), PackFormatName(row.format));
    const PackReading reading = ReadPack(*opened);
    ASSERT_FALSE(reading.failure) << reading.failure->detail;
    std::vector<std::string> texts;
    for (const PackEmoticon& emoticon : reading.pack.emoticons) {
      // The texts of all emoticons are joined in order into one list. This pins both which
      // pictures were read and in what order.
      texts.insert(texts.end(), emoticon.texts.begin(), emoticon.texts.end());
    }
    EXPECT_EQ(texts, row.texts);
  }
  std::filesystem::remove_all(folder);
}

// Entries left out past the hundred named are only counted; the definition files not read are
// told all the same, and not counted among the entries.
TEST(PackDetection, DefinitionFilesNotReadAreNamedPastAHundredEntriesLeftOut) {
  // kPackSkippedNamed + 50 entries are expected to be left out. Only the first kPackSkippedNamed
  // are named one by one; the other 50 appear only in kMoreSkipped counts.
  std::vector<pack_test::Entry> entries = pack_test::EntriesLeadingOut(kPackSkippedNamed + 50);
  entries.push_back({"theme", "[default]\nsmile.png :)\n"});
  entries.push_back({"old/theme", "[default]\nsmile.png :P\n"});
  entries.push_back({"smile.png", "png"});
  PackFailure failure;
  const std::optional<OpenedPack> opened = OpenArchiveBytes(
      pack_test::MakeArchive(entries, "tar.gz"), "many.tgz", std::nullopt, failure);
  ASSERT_TRUE(opened);
  std::size_t named = 0;
  std::size_t counted = 0;
  std::vector<std::string> not_read;
  for (const PackFinding& finding : opened->skipped) {
    // Each named entry is its own finding, while the rest come as counts, which are summed here
    // whether they arrive in one finding or several.
    if (finding.kind == PackFindingKind::kSkippedEntry) ++named;
    if (finding.kind == PackFindingKind::kMoreSkipped) counted += finding.count;
    // "theme" is the one read, so only "old/theme" is named as not read. It must still be named
    // even though the named entries have run out, and it must not add to the count of 50.
    if (finding.kind == PackFindingKind::kDefinitionFilesNotRead) not_read = finding.files;
  }
  EXPECT_EQ(named, kPackSkippedNamed);
  EXPECT_EQ(counted, 50u);
  EXPECT_EQ(not_read, std::vector<std::string>{"old/theme"});
}

// The tree the XML readers walk: each element's own name, attributes and text (joined around
// its children), its line, and its children in order.
TEST(XmlTree, HoldsEachElementsNamesTextAndLine) {
  // ParseXml records any failure in `reading`, and the assertion message reads that failure only
  // when no tree was made.
  PackReading reading;
  const std::optional<XmlTree> tree =
      ParseXml("<r a='1'>\n<x b='2' c='&lt;'>one<y/>two<z>in</z>three</x>\n<x/><w d=''/></r>",
               "t.xml", reading);
  ASSERT_TRUE(tree) << reading.failure->detail;
  const XmlTree::Element root = tree->root();
  EXPECT_EQ(root.name(), "r");
  EXPECT_EQ(root.Attribute("a"), "1");
  // "b" belongs to the first child, so the root's lookup gives nothing; Attribute searches only
  // the element's own attributes.
  EXPECT_EQ(root.Attribute("b"), std::nullopt);  // a child's attribute is not its own
  std::vector<std::string> seen;
  for (const XmlTree::Element child : root.children()) {
    std::string line = std::string(child.name()) + "@" + std::to_string(child.line()) + ":" +
                       std::string(child.text());
    // An attribute that is present appends a blank and its value, so "w@3: " shows an empty
    // attribute ("d=''") as present, while the second "x" has none and ends at the colon.
    for (const char* attribute : {"a", "b", "c", "d"}) {
      if (const auto value = child.Attribute(attribute)) line += " " + std::string(*value);
    }
    seen.push_back(line);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"x@2:onetwothree 2 <", "x@3:", "w@3: "}));
  std::vector<std::string> inner;
  // The text "in" belongs to "z" alone, and "y", being empty, has no text.
  for (const XmlTree::Element child : (*root.children().begin()).children()) {
    inner.push_back(std::string(child.name()) + ":" + std::string(child.text()));
  }
  EXPECT_EQ(inner, (std::vector<std::string>{"y:", "z:in"}));
}

// An XML definition file is read in the encoding it declares, when that is one of the few that
// packs were made in; any other is refused with its name and line.
TEST(XmlEncodings, DeclaredOnesAreReadOthersRefusedByName) {
  // Each row declares an encoding and gives one text in it. `read` is the UTF-8 text the reader
  // must give. Declared names are matched with any letter case and through aliases such as
  // "x-cp1250", "L2" and "Latin1", while "latin-2" is refused like the encodings not supported.
  const struct {
    const char* declared;
    std::string text;
    std::optional<std::string> read;  ///< nothing: refused
  } rows[] = {
      {"windows-1250", "\xB9\x9C\xBF\xA3\x80", "\xC4\x85\xC5\x9B\xC5\xBC\xC5\x81\xE2\x82\xAC"},
      {"Windows-1250", "\xB9", "\xC4\x85"},
      {"x-cp1250", "\xB9", "\xC4\x85"},
      {"ISO-8859-2", "\xB1\xB6\xBF\xA3", "\xC4\x85\xC5\x9B\xC5\xBC\xC5\x81"},
      {"iso_8859-2", "\xB1", "\xC4\x85"},
      {"L2", "\xB1", "\xC4\x85"},
      {"iso-8859-1", "\xE9\xB1", "\xC3\xA9\xC2\xB1"},  // read by expat itself
      {"Latin1", "\xE9\xB1", "\xC3\xA9\xC2\xB1"},
      {"UTF-8", "\xC4\x85", "\xC4\x85"},
      {"koi8-r", "\xC1", std::nullopt},
      {"windows-1252", "\xE9", std::nullopt},
      {"latin-2", "\xB1", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.declared);
    const std::string xml = "<?xml version='1.0' encoding='" + std::string(row.declared) +
                            "'?>\n<icondef><icon><text>" + row.text +
                            "</text><object mime='image/gif'>a.gif</object></icon></icondef>";
    OpenedPack opened;
    opened.files =
        std::make_unique<MemoryFiles>(std::map<std::string, std::string>{{"Set/icondef.xml", xml}});
    opened.definition_file = "Set/icondef.xml";
    opened.format = PackFormat::kXmpp;
    // ReadPack with the format fixed, so the failure below comes from the encoding, not from
    // detection.
    const PackReading reading = ReadPack(opened);
    if (row.read) {
      ASSERT_FALSE(reading.failure) << reading.failure->detail;
      ASSERT_EQ(reading.pack.emoticons.size(), 1u);
      EXPECT_EQ(reading.pack.emoticons[0].texts, std::vector<std::string>{*row.read});
    } else {
      ASSERT_TRUE(reading.failure);
      EXPECT_EQ(reading.failure->kind, PackFailure::Kind::kRefusedEncoding);
      EXPECT_EQ(reading.failure->file, "Set/icondef.xml");
      EXPECT_EQ(reading.failure->line, 1u);
      EXPECT_EQ(reading.failure->detail, row.declared);
    }
  }
}

// The 8-bit tables against glibc's converter, byte by byte. Windows-1250 leaves five bytes
// undefined, which iconv refuses and the table gives as C1 controls.
TEST(XmlEncodings, TablesAgreeWithIconv) {
  // For each 8-bit encoding, every byte is converted by iconv to UTF-16LE one at a time and
  // compared with the table's code unit for that byte. A name with no table gives a null pointer,
  // which stops that encoding's check.
  for (const char* name : {"WINDOWS-1250", "ISO-8859-2", "ISO-8859-1"}) {
    SCOPED_TRACE(name);
    const std::array<char16_t, 256>* table = EightBitXmlEncoding(name);
    ASSERT_NE(table, nullptr);
    iconv_t converter = iconv_open("UTF-16LE", name);
    // iconv_open reports an encoding it cannot open by returning (iconv_t)-1.
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
      char in = static_cast<char>(byte);
      unsigned char out[4] = {};
      char* in_at = &in;
      char* out_at = reinterpret_cast<char*>(out);
      std::size_t in_left = 1;
      std::size_t out_left = sizeof out;
      // For a byte iconv cannot convert, the table must give the byte's own value as its code
      // unit.
      if (iconv(converter, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
        EXPECT_EQ((*table)[byte], byte) << byte;
        continue;
      }
      // The converted unit is little-endian, with out[0] as its low byte and out[1] as its high
      // byte.
      EXPECT_EQ((*table)[byte], out[0] | out[1] << 8) << byte;
    }
    iconv_close(converter);
  }
}

}  // namespace
}  // namespace emoconv
