// SPDX-License-Identifier: MIT
// Writes the seeds of the pack fuzzers: the packs of the examples and of the tests' data, and
// the hostile packs the tests make in code (shared references and deep nesting in property
// lists, entity declarations, entries leading out, links, long names, many entries, refused
// compression), each small enough for the fuzzers' longest input.
//
//   pack_seeds <source folder> <reader corpus> <archive corpus>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/pack_fuzz_inputs.h"
#include "tests/pack_fixtures.h"

namespace {

using namespace emoconv;
using namespace std::string_literals;
using pack_test::Entry;
using pack_test::kGif;
using pack_test::MakeArchive;
namespace fs = std::filesystem;

/// The seeds grow no longer than the fuzzers read.
constexpr std::size_t kLongestSeed = 20'000;

// One seed for the reader corpus: `name` becomes its file name there, `format` decides the
// selector byte that main puts in front, and `bytes` holds the definition file without that byte.
struct DefinitionSeed {
  std::string name;
  PackFormat format;
  std::string bytes;
};

// One seed for the archive corpus, written exactly as it is, with no selector byte.
struct ArchiveSeed {
  std::string name;
  std::string bytes;
};

// A file that cannot be opened gives an empty string instead of an error; main then reports the
// seed as empty or missing.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The length is checked before the file is opened, so a seed that is too long leaves no file
// behind. The result is false in that case or when the stream failed at any step.
bool Write(const fs::path& path, const std::string& bytes) {
  if (bytes.size() > kLongestSeed) {
    std::fprintf(stderr, "pack_seeds: %s is longer than a seed may be\n", path.c_str());
    return false;
  }
  // Opening the file truncates it, so a second run replaces seeds that have the same name.
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream is closed before its state is tested, so a failed flush on close also makes the
  // result false.
  out.close();
  return static_cast<bool>(out);
}

/// `count` lines made by `line` from their number.
template <typename Line>
std::string Lines(std::size_t count, Line line) {
  // The lines are joined as they are and get no separator; for example, Lines(3, i -> ":" + i +
  // "\n") gives ":0\n:1\n:2\n".
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += line(i);
  return text;
}

/// UTF-16 with its byte-order mark, little-endian, of ASCII `text`.
std::string Utf16(std::string_view text) {
  // Each character is followed by a zero byte after the FF FE mark; for example, "ab" becomes FF
  // FE 61 00 62 00.
  std::string out = "\xFF\xFE";
  for (const char c : text) {
    out += c;
    out += '\0';
  }
  return out;
}

// The paths are taken relative to the source folder given on the command line. A missing file
// gives an empty seed, and main counts that as a failure.
std::vector<DefinitionSeed> DefinitionsOnDisk(const fs::path& source) {
  const fs::path data = source / "tests" / "data" / "packs";
  const fs::path examples = source / "examples";
  const std::vector<std::pair<fs::path, PackFormat>> files = {
      {data / "three.theme", PackFormat::kPidgin},
      {data / "three.plist", PackFormat::kAdium},
      {data / "three.icondef.xml", PackFormat::kXmpp},
      {data / "three.emoticons.xml", PackFormat::kKde},
      {data / "three.msl", PackFormat::kMiranda},
      {data / "three.pak", PackFormat::kPhpbb},
      {data / "three.lst", PackFormat::kZelvo},
      {data / "three.txt", PackFormat::kDefinitions},
      {examples / "emotki.txt", PackFormat::kDefinitions},
      {examples / "doubtful.txt", PackFormat::kDefinitions},
      {examples / "kolorowe.AdiumEmoticonset" / "Emoticons.plist", PackFormat::kAdium},
  };
  std::vector<DefinitionSeed> seeds;
  for (const auto& [path, format] : files) {
    // The parent folder's name is put before the file name, for example "packs-three.theme" or
    // "kolorowe.AdiumEmoticonset-Emoticons.plist", so that files with the same name in different
    // folders do not overwrite each other.
    seeds.push_back({path.parent_path().filename().string() + "-" + path.filename().string(),
                     format, ReadAll(path)});
  }
  return seeds;
}

// Several literals carry the s suffix so that their zero bytes are kept, for example "a\0b"s. A
// plain literal turned into std::string would stop at the first zero.
std::vector<DefinitionSeed> DefinitionsMade() {
  using F = PackFormat;
  using pack_test::AdiumBinaryPlist;
  // The seeds built from these two pieces differ only in what follows "a" in the icon's second
  // text.
  const std::string icondef = "<icondef>\n<icon>\n<text>:)</text>\n<text>";
  const std::string icondef_end =
      "</text>\n<object mime='image/png'>smile.png</object>\n</icon>\n</icondef>\n";
  // Three hundred array tags are opened and never closed, and the dict and plist are left open as
  // well. The reader's depth handling meets the nesting before any end tag.
  std::string plist_nested = "<plist><dict><key>Emoticons</key>";
  for (int i = 0; i < 300; ++i) plist_nested += "<array>";
  return {
      {"adium-binary", F::kAdium,
       AdiumBinaryPlist({{"smile.png", {":)", ":-)"}}, {"sub/wink.gif", {";)"}}})},
      {"adium-binary-surrogates", F::kAdium,
       AdiumBinaryPlist({{"smile.png", {":)", std::u16string{u'A', 0xD800, u'B'}, u"\xDC00"}},
                         {u"\xD83D.png", {":x"}}})},
      {"adium-binary-nul-and-no-utf8", F::kAdium,
       AdiumBinaryPlist({{"smile.png", {":)", "a\0b"s, "\xFF:)"}}})},
      {"adium-binary-leading-out", F::kAdium,
       AdiumBinaryPlist({{"../../top.gif", {":)"}}, {"/etc/passwd", {":("}}})},
      {"adium-shared-arrays-32", F::kAdium, pack_test::SharedArraysPlist(32)},
      {"adium-shared-arrays-19", F::kAdium, pack_test::SharedArraysPlist(19)},
      {"adium-binary-nested", F::kAdium, pack_test::NestedBinaryPlist(300)},
      {"adium-binary-loop", F::kAdium, pack_test::NestedBinaryPlist(3, true)},
      {"adium-binary-truncated", F::kAdium, "bplist00\xD1\x01\x02"},
      {"adium-entity", F::kAdium, pack_test::kPlistEntity},
      {"adium-xml-nested", F::kAdium, plist_nested},
      {"adium-xml-control-reference", F::kAdium,
       "<plist><dict><key>Emoticons</key><dict><key>smile.png</key><dict>\n"
       "<key>Equivalents</key><array><string>&#27;[2J</string></array></dict></dict></dict>"
       "</plist>\n"},
      {"xmpp-entity-bomb", F::kXmpp, pack_test::kLaughs},
      {"xmpp-nested", F::kXmpp, pack_test::Nested(300)},
      {"xmpp-del", F::kXmpp, icondef + "a&#127;" + icondef_end},
      {"xmpp-no-utf8", F::kXmpp, icondef + "a\xFF" + icondef_end},
      {"xmpp-many-icons", F::kXmpp,
       "<icondef>\n" +
           Lines(200,
                 [](std::size_t i) {
                   // Each of the 200 icons gets a different text, from ":0" to ":199", so none of
                   // them is a duplicate.
                   return "<icon><text>:" + std::to_string(i) +
                          "</text><object>smile.gif</object></icon>\n";
                 }) +
           "</icondef>\n"},
      {"kde-external-entity", F::kKde, pack_test::kExternal},
      {"kde-c1-csi", F::kKde,
       "<messaging-emoticon-map>\n<emoticon file='smile.png'><string>:)</string>"
       "<string>&#x9B;2J</string></emoticon>\n</messaging-emoticon-map>\n"},
      {"pidgin-escapes", F::kPidgin,
       "Name=x\nAuthor=y\nDescription=z\n[default]\nsmile.png :) \x1B[2J\n"
       "smile.gif \x1B]52;c;cm0gLXJmIH4K\x07 :(\n\x1B[2Jx.png :x\n! a\\ b.png \\:\\) x\n"},
      {"pidgin-leading-out", F::kPidgin,
       "[default]\n../../etc/passwd :)\n/etc/shadow :(\nC:\\boot.ini ;)\na/../smile.gif :o\n"
       "../top.gif :t\nsub/../../set/smile.png :s\n"},
      {"pidgin-long-line", F::kPidgin, "[default]\nsmile.png " + std::string(17'000, 'x') + "\n"},
      {"pidgin-long-names", F::kPidgin,
       "[default]\n" + std::string(300, 'n') + ".png :n\n" +
           Lines(2100, [](std::size_t) { return "a/"s; }) + "x.png :d\n"},
      {"pidgin-many-lines", F::kPidgin,
       "[default]\n" +
           Lines(1000, [](std::size_t i) { return "smile.gif :" + std::to_string(i) + "\n"; })},
      {"phpbb-nul", F::kPhpbb,
       "'smile.png', '15', '15', '1', 'S', ':)', \n"
       "'smile.png', '15', '15', '1', 'S', ':\0x', \n"s},
      {"zelvo-backspaces", F::kZelvo,
       "-1\r\n:)\r\nsmile.png\r\n-1\r\n\b\b\bok\r\nsmile.png\r\n7\r\n:(\r\nsmile.gif\r\n"},
      {"miranda-reference", F::kMiranda, "Smiley = \"smile.png\", 0, \":) &#27;[2J\", \"x\"\n"},
      {"miranda-broken-utf16", F::kMiranda, "\xFF\xFE\x00"s},
      {"miranda-utf16", F::kMiranda, Utf16("Smiley = \"smile.gif\", 0, \":) :-)\", \"x\"\r\n")},
      {"definitions-groups", F::kDefinitions,
       "(\":)\",\":-)\"),\"smile.gif\"\r\n\"a,b\",\"sub/wink.gif\"\r\n(,\"x\"\r\n\"\",\"\"\r\n"},
  };
}

// Most archives are built with MakeArchive as zip, tar, tar.gz or tar.bz2. The Adium example set
// is read from the source folder, so its pictures are real files.
std::vector<ArchiveSeed> ArchivesMade(const fs::path& source) {
  const std::string theme = "Name=x\nAuthor=y\nDescription=z\n[default]\nsmile.gif :)\n";
  const Entry pack_theme{"Demo/theme", theme};
  const Entry pack_smile{"Demo/smile.gif", kGif};
  std::vector<Entry> adium;
  const fs::path set = source / "examples" / "kolorowe.AdiumEmoticonset";
  for (const char* name : {"Emoticons.plist", "oczko.png", "serduszko.png", "usmiech.png"}) {
    adium.push_back({"kolorowe.AdiumEmoticonset/"s + name, ReadAll(set / name)});
  }
  // The entry holds 1 << 20 = 1,048,576 zero bytes. It compresses to very little but unpacks
  // large, which exercises the size bounds when unpacking.
  Entry bomb{"Demo/bomb.gif"};
  bomb.zeros = std::size_t{1} << 20;
  std::string deep;
  for (int i = 0; i < 20; ++i) deep += "d/";
  std::string too_deep;
  // 2100 levels of "a/" give a path of 4200 characters before "x.gif" is added.
  for (int i = 0; i < 2100; ++i) too_deep += "a/";
  // The 300 entries that lead out are followed by one definition file at the top, so the archive
  // can still be read as a pack after those entries are left out.
  std::vector<Entry> many = pack_test::EntriesLeadingOut(300);
  many.push_back({"theme", theme});
  std::vector<Entry> pictures;
  for (int i = 0; i < 50; ++i) pictures.push_back({"p" + std::to_string(i) + ".gif", kGif});
  // The zip is kept in a variable because truncated.zip reuses its first half.
  const std::string zip = MakeArchive({pack_theme, pack_smile}, "zip");
  return {
      {"theme.zip", zip},
      {"theme.tar.gz", MakeArchive({pack_theme, pack_smile}, "tar.gz")},
      {"theme.tar", MakeArchive({pack_theme, pack_smile}, "tar")},
      {"adium.zip", MakeArchive(adium, "zip")},
      {"adium-shared-arrays.zip",
       MakeArchive({{"Set.AdiumEmoticonset/Emoticons.plist", pack_test::SharedArraysPlist(32)}},
                   "zip")},
      {"pictures-only.tar.gz", MakeArchive(pictures, "tar.gz")},
      {"two-definition-files.zip",
       MakeArchive(
           {pack_theme, {"a.msl", "Smiley = \"Demo/smile.gif\", 0, \":)\", \"x\"\n"}, pack_smile},
           "zip")},
      {"leading-out.tar.gz", MakeArchive({{"../evil.png", "x"},
                                          {"a/../../up.png", "x"},
                                          {"/etc/abs.png", "x"},
                                          {"theme", "[default]\n../evil.png :(\nsmile.gif :)\n"},
                                          {"smile.gif", kGif}},
                                         "tar.gz")},
      {"links-and-devices.tar", MakeArchive({{"theme", theme},
                                             {"smile.gif", "", AE_IFLNK, "/etc/passwd"},
                                             {"hard.gif", "", AE_IFREG, "theme", true},
                                             {"dev.gif", "", AE_IFCHR},
                                             {"fifo.gif", "", AE_IFIFO}},
                                            "tar")},
      {"twice.tar",
       MakeArchive({{"theme", theme}, {"smile.gif", kGif}, {"smile.gif", "x"}}, "tar")},
      {"long-names.tar.gz", MakeArchive({pack_theme,
                                         pack_smile,
                                         {too_deep + "x.gif", "x"},
                                         {"b/" + std::string(256, 'b') + "/x.gif", "x"},
                                         {std::string(251, 'c') + ".gif", "x"},
                                         {deep + "theme", theme},
                                         {"\xB9\xE6.gif", kGif}},
                                        "tar.gz")},
      {"many-left-out.tar.gz", MakeArchive(many, "tar.gz")},
      {"zeros.zip", MakeArchive({pack_theme, pack_smile, bomb}, "zip")},
      {"zeros.tar.gz", MakeArchive({pack_theme, pack_smile, bomb}, "tar.gz")},
      {"bzip2-method.zip", pack_test::ZipOfMethod({pack_theme, pack_smile}, 12)},
      {"bzip2.tar.bz2", MakeArchive({pack_theme, pack_smile}, "tar.bz2")},
      {"truncated.zip", zip.substr(0, zip.size() / 2)},
  };
}

}  // namespace

// The exit code is 2 for wrong arguments, 1 if any seed was empty or could not be written, and 0
// otherwise. A failed seed does not stop the rest from being written.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: pack_seeds <source folder> <reader corpus> <archive corpus>\n", stderr);
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path readers = argv[2];
  const fs::path archives = argv[3];
  // This overload has no error_code, so it throws if the folder cannot be created.
  fs::create_directories(readers);
  fs::create_directories(archives);
  bool written = true;
  // The seeds read from disk come first and the ones made in code follow. Every name must be
  // unique, because a repeated name overwrites the earlier file.
  std::vector<DefinitionSeed> definitions = DefinitionsOnDisk(source);
  for (DefinitionSeed& seed : DefinitionsMade()) definitions.push_back(std::move(seed));
  for (const DefinitionSeed& seed : definitions) {
    // An empty seed is still written, holding only its selector byte, but the run is marked as
    // failed.
    if (seed.bytes.empty()) {
      std::fprintf(stderr, "pack_seeds: %s is empty or missing\n", seed.name.c_str());
      written = false;
    }
    // The selector is the format's index in DefinitionFormats, and the reader fuzzer takes the
    // first byte modulo that list's size. A format that is not in the list gets byte 0, which
    // picks the first format.
    written &= Write(readers / seed.name, fuzz::SelectorOf(seed.format) + seed.bytes);
  }
  for (const ArchiveSeed& seed : ArchivesMade(source)) {
    written &= Write(archives / seed.name, seed.bytes);
  }
  // Written is true only if every seed was non-empty and every write succeeded.
  return written ? 0 : 1;
}
