// SPDX-License-Identifier: MIT
// Hostile packs: what each gets. Archives are unpacked only within bounds and never obeyed
// (entries leading out, links, devices are skipped); XML declares no entity; broken files and
// overlong lines fail with the file named; a folder's links and FIFOs are never followed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "packs/check/pack_check.h"
#include "packs/model/pack_text.h"
#include "packs/pipeline/open_pack.h"
#include "packs/pipeline/pack_export.h"
#include "packs/sources/folder_files.h"
#include "tests/pack_fixtures.h"

namespace emoconv {
namespace {

using pack_test::EntriesLeadingOut;
using pack_test::Entry;
using pack_test::kExternal;
using pack_test::kLaughs;
using pack_test::kPlistEntity;
using pack_test::MakeArchive;
using pack_test::MemoryFiles;
using pack_test::Nested;
using pack_test::NestedBinaryPlist;
using pack_test::ZipOfMethod;

// A theme of one emoticon, smile.png with ":)". The reading counts it whether or not smile.png is
// readable, so most archive rows expect 1.
const std::string kTheme = "Name=x\nAuthor=y\nDescription=z\n[default]\nsmile.png :)\n";

// What a row compares: the failure kind, the skipped entries in order, and the number of emoticons
// read.
struct Outcome {
  std::optional<PackFailure::Kind> failure;
  std::vector<std::string> skipped;  ///< "path: why", then "N more" for those not named
  std::size_t emoticons = 0;
};

// Small bounds, so that the tests make small bombs; the real bounds are measured in
// bench/pack_import_bench and tried on emoconv-cli in cli_pack_test.
constexpr ArchiveLimits kLimits{1000, std::size_t{4} << 20, std::size_t{1} << 20, 64 * 1024};

// Every archive is given the name "pack.zip", and the tar.gz rows still open, so the archive kind
// comes from the bytes. A failure to open ends the outcome there. Otherwise the reading's skipped
// entries are gathered as "path: detail", with a trailing "N more" for those counted but not
// named.
Outcome FromArchive(const std::string& bytes) {
  Outcome outcome;
  PackFailure failure;
  const std::optional<OpenedPack> opened =
      OpenArchiveBytes(bytes, "pack.zip", std::nullopt, failure, kLimits);
  if (!opened) {
    outcome.failure = failure.kind;
    return outcome;
  }
  const PackReading reading = ReadPack(*opened);
  if (reading.failure) outcome.failure = reading.failure->kind;
  for (const PackFinding& finding : reading.findings) {
    if (finding.kind == PackFindingKind::kSkippedEntry) {
      outcome.skipped.push_back(finding.picture + ": " + finding.detail);
    } else if (finding.kind == PackFindingKind::kMoreSkipped) {
      outcome.skipped.push_back(std::to_string(finding.count) + " more");
    }
  }
  outcome.emoticons = reading.pack.emoticons.size();
  return outcome;
}

// There is no archive step: the one file is the definition file, and no picture exists. Picture
// names that lead out of the pack are recorded as "name: outside".
Outcome FromFile(PackFormat format, const std::string& name, const std::string& bytes) {
  OpenedPack opened;
  opened.files = std::make_unique<MemoryFiles>(std::map<std::string, std::string>{{name, bytes}});
  opened.definition_file = name;
  opened.format = format;
  const PackReading reading = ReadPack(opened);
  Outcome outcome;
  if (reading.failure) outcome.failure = reading.failure->kind;
  for (const PackFinding& finding : reading.findings) {
    if (finding.kind == PackFindingKind::kPictureOutsidePack) {
      outcome.skipped.push_back(finding.picture + ": outside");
    }
  }
  outcome.emoticons = reading.pack.emoticons.size();
  return outcome;
}

// By default a row expects no skips and no emoticons, which is what a refused pack yields.
struct HostileCase {
  HostileCase(const char* name, std::function<Outcome()> run,
              std::optional<PackFailure::Kind> failure, std::vector<std::string> skipped = {},
              std::size_t emoticons = 0)
      : name(name),
        run(std::move(run)),
        failure(failure),
        skipped(std::move(skipped)),
        emoticons(emoticons) {}

  const char* name;
  std::function<Outcome()> run;
  std::optional<PackFailure::Kind> failure;
  std::vector<std::string> skipped;
  std::size_t emoticons = 0;
};

// good_zip is built once and captured by value by the truncated-zip row.
std::vector<HostileCase> Cases() {
  using K = PackFailure::Kind;
  const std::string good_zip =
      MakeArchive({{"Demo/theme", kTheme}, {"Demo/smile.png", "png"}}, "zip");
  return {
      {"entries leading out or absolute are skipped",
       [] {
         // "a/../../up.png" only leaves the pack once ".." is resolved. All three are skipped as
         // "path", and only the theme's emoticon remains.
         return FromArchive(MakeArchive({{"../evil.png", "x"},
                                         {"a/../../up.png", "x"},
                                         {"/etc/abs.png", "x"},
                                         {"theme", kTheme},
                                         {"smile.png", "png"}},
                                        "tar.gz"));
       },
       std::nullopt,
       {"../evil.png: path", "a/../../up.png: path", "/etc/abs.png: path"},
       1},
      {"links and devices are skipped",
       [] {
         // The symbolic link points outside the pack, and the hard link targets the theme. Links
         // are reported as "link" and the device and FIFO as "special"; none of them is read.
         Entry symlink{"smile.png", "", AE_IFLNK, "/etc/passwd"};
         Entry hard{"hard.png", "", AE_IFREG, "theme", true};
         Entry device{"dev.png", "", AE_IFCHR};
         Entry fifo{"fifo.png", "", AE_IFIFO};
         return FromArchive(
             MakeArchive({{"theme", kTheme}, symlink, hard, device, fifo}, "tar.gz"));
       },
       std::nullopt,
       {"smile.png: link", "hard.png: link", "dev.png: special", "fifo.png: special"},
       1},
      {"a zip bomb stops at the size bound of a file",
       [] {
         // The zip compresses one byte past the file bound into little. The whole archive is
         // refused, rather than the entry skipped.
         Entry bomb{"bomb.png"};
         bomb.zeros = kLimits.file_size + 1;
         return FromArchive(MakeArchive({{"theme", kTheme}, bomb}, "zip"));
       },
       K::kTooLarge},
      {"many files stop at the size bound of all",
       [] {
         // Each file sits exactly at the file bound, so no single one is refused. Together the
         // five pass the bound on everything unpacked.
         std::vector<Entry> entries(5, Entry{"x"});
         for (std::size_t i = 0; i < entries.size(); ++i) {
           entries[i].path = std::to_string(i);
           entries[i].zeros = kLimits.file_size;
         }
         return FromArchive(MakeArchive(entries, "tar.gz"));
       },
       K::kTooLarge},
      {"an entry left out still counts toward the bound, in a tar.gz",
       [] {
         // Skipping a name does not skip its bytes. An entry left out for its path still adds to
         // the total, so a bomb can't hide behind a bad name.
         Entry out{"../out.png"};
         out.zeros = kLimits.total_size + 1;
         return FromArchive(MakeArchive({{"theme", kTheme}, {"smile.png", "png"}, out}, "tar.gz"));
       },
       K::kTooLarge},
      {"an entry left out still counts toward the bound, in a zip",
       [] {
         // The same in a zip, with a skipped link placed before the bomb.
         Entry link{"smile.png", "", AE_IFLNK, "/etc/passwd"};
         Entry out{"/abs.png"};
         out.zeros = kLimits.total_size + 1;
         return FromArchive(MakeArchive({{"theme", kTheme}, link, out}, "zip"));
       },
       K::kTooLarge},
      {"a tar in bzip2, whatever its name",
       [] {
         // The bytes decide: the name "pack.zip" doesn't make a bzip2 tar acceptable.
         return FromArchive(MakeArchive({{"theme", kTheme}, {"smile.png", "png"}}, "tar.bz2"));
       },
       K::kRefusedCompression},
      {"a tar in xz",
       [] {
         return FromArchive(MakeArchive({{"theme", kTheme}, {"smile.png", "png"}}, "tar.xz"));
       },
       K::kRefusedCompression},
      {"a zip whose entries are compressed with bzip2",
       [] {
         // Only the method fields of the headers are changed. Refusing before reading data means
         // the unreadable data never matters.
         return FromArchive(ZipOfMethod({{"theme", kTheme}, {"smile.png", "png"}}, 12));
       },
       K::kRefusedCompression},
      {"names past the bounds on a path and on a part are left out, named cut",
       [] {
         // The 4,200-byte path passes the bound on a path, and the 256-byte part passes the bound
         // on a part. The 255-byte name plus ".png" is kept.
         std::string deep;
         for (int i = 0; i < 2100; ++i) deep += "a/";
         return FromArchive(MakeArchive({{"theme", kTheme},
                                         {"smile.png", "png"},
                                         {deep + "x.png", "x"},
                                         {"b/" + std::string(256, 'b') + "/x.png", "x"},
                                         {std::string(251, 'c') + ".png", "x"}},
                                        "tar.gz"));
       },
       std::nullopt,
       {[] {
          // The expected message is 197 bytes and an ellipsis: 98 "a/" plus "a". This is the same
          // cut ShortenedForMessage is tested for below.
          std::string cut;
          for (int i = 0; i < 98; ++i) cut += "a/";
          return cut + "a\u2026: long";
        }(),
        "b/" + std::string(195, 'b') + "\u2026: long"},
       1},
      {"names past their bound in all stop the unpacking",
       [] {
         // Each name of about 4,000 bytes would be skipped alone. Twenty of them, about 80,000
         // bytes together, pass a bound on all names, so the archive is refused instead.
         std::vector<Entry> entries;
         for (int i = 0; i < 20; ++i)
           entries.push_back({std::to_string(i) + std::string(4000, 'x'), "x"});
         return FromArchive(MakeArchive(entries, "tar.gz"));
       },
       K::kTooLarge},
      {"entries left out past a hundred are counted, not named",
       [] {
         // The first kPackSkippedNamed are named in order. The 50 after them collapse into one "50
         // more" line.
         std::vector<Entry> entries = EntriesLeadingOut(kPackSkippedNamed + 50);
         entries.push_back({"theme", kTheme});
         entries.push_back({"smile.png", "png"});
         return FromArchive(MakeArchive(entries, "tar.gz"));
       },
       std::nullopt,
       [] {
         std::vector<std::string> named;
         for (std::size_t i = 0; i < kPackSkippedNamed; ++i)
           named.push_back("../" + std::to_string(i) + ": path");
         named.push_back("50 more");
         return named;
       }(),
       1},
      {"an archive of too many entries stops at the bound",
       [] {
         // Default Entry is an empty regular file, so only the count of entries matters here.
         std::vector<Entry> entries(kLimits.entries + 1);
         for (std::size_t i = 0; i < entries.size(); ++i) entries[i].path = std::to_string(i);
         return FromArchive(MakeArchive(entries, "tar.gz"));
       },
       K::kTooManyFiles},
      {"a truncated zip",
       [good_zip] { return FromArchive(good_zip.substr(0, good_zip.size() / 2)); },
       K::kBrokenArchive},
      {"a truncated tar.gz",
       [] {
         // The 5,000 'x' shrink to a short gzip, and cutting its last 40 bytes leaves it
         // unfinishable.
         std::string tgz =
             MakeArchive({{"theme", kTheme}, {"a.png", std::string(5000, 'x')}}, "tar.gz");
         return FromArchive(tgz.substr(0, tgz.size() - 40));
       },
       K::kBrokenArchive},
      {"no archive at all", [] { return FromArchive("PK\x03\x04 but nothing more"); },
       K::kBrokenArchive},
      {"an XML entity bomb", [] { return FromFile(PackFormat::kXmpp, "icondef.xml", kLaughs); },
       K::kEntities},
      {"an XML external entity",
       [] { return FromFile(PackFormat::kKde, "emoticons.xml", kExternal); }, K::kEntities},
      {"XML nested without end",
       [] { return FromFile(PackFormat::kXmpp, "icondef.xml", Nested(100'000)); }, K::kBrokenFile},
      {"broken XML",
       [] { return FromFile(PackFormat::kXmpp, "icondef.xml", "<icondef><icon></icondef>"); },
       K::kBrokenFile},
      {"a plist declaring an entity",
       [] { return FromFile(PackFormat::kAdium, "Emoticons.plist", kPlistEntity); }, K::kEntities},
      {"a broken plist",
       [] { return FromFile(PackFormat::kAdium, "Emoticons.plist", "<plist><dict><key>"); },
       K::kBrokenFile},
      {"a truncated binary plist",
       [] { return FromFile(PackFormat::kAdium, "Emoticons.plist", "bplist00\xD1\x01\x02"); },
       K::kBrokenFile},
      {"a binary plist nested 20,000 deep",
       [] { return FromFile(PackFormat::kAdium, "Emoticons.plist", NestedBinaryPlist(20'000)); },
       K::kBrokenFile},
      {"an XML plist nested 100,000 deep",
       [] {
         // The 100,000 arrays are opened and never closed.
         std::string xml = "<plist><dict><key>Emoticons</key>";
         for (int i = 0; i < 100'000; ++i) xml += "<array>";
         return FromFile(PackFormat::kAdium, "Emoticons.plist", xml);
       },
       K::kBrokenFile},
      {"a binary plist inside itself",
       [] { return FromFile(PackFormat::kAdium, "Emoticons.plist", NestedBinaryPlist(3, true)); },
       K::kBrokenFile},
      {"a line of 100,000 characters",
       [] {
         // The line is refused as a whole, rather than read up to a cut.
         return FromFile(PackFormat::kPidgin, "theme",
                         "[default]\nsmile.png " + std::string(100'000, 'x') + "\n");
       },
       K::kLongLine},
      {"broken UTF-16",
       [] { return FromFile(PackFormat::kMiranda, "a.msl", std::string("\xFF\xFE\x00", 3)); },
       K::kBrokenFile},
      {"a definition file past the size bound",
       [] {
         // One newline past the bound on a definition file, refused before any line is read.
         return FromFile(PackFormat::kPhpbb, "a.pak",
                         std::string(kPackDefinitionFileLimit + 1, '\n'));
       },
       K::kTooLarge},
      {"picture names leading out of the pack",
       [] {
         // "a/../ok.png" stays inside the pack and is the one emoticon read. The message shows the
         // Windows path without its backslash.
         return FromFile(PackFormat::kPidgin, "theme",
                         "[default]\n../../etc/passwd :)\n/etc/shadow :(\nC:\\boot.ini ;)\n"
                         "a/../ok.png :o\n");
       },
       std::nullopt,
       {"../../etc/passwd: outside", "/etc/shadow: outside", "C:boot.ini: outside"},
       1},
  };
}

// SCOPED_TRACE puts the row's name in every failure. All three fields are compared, so a refused
// row must also show no skips and no emoticons.
TEST(HostilePacks, AreRefusedOrContained) {
  for (const HostileCase& row : Cases()) {
    SCOPED_TRACE(row.name);
    const Outcome outcome = row.run();
    EXPECT_EQ(outcome.failure, row.failure);
    EXPECT_EQ(outcome.skipped, row.skipped);
    EXPECT_EQ(outcome.emoticons, row.emoticons);
  }
}

// XML that expat would make costly, refused with the file, the line and what is wrong.
TEST(HostileXml, IsRefusedSayingWhatIsWrong) {
  // An empty `element` gives each element its own name (a0, a1, …). Otherwise the same element,
  // which may carry an attribute, is repeated.
  const auto elements = [](int count, const std::string& element) {
    std::string xml = "<messaging-emoticon-map>\n";
    for (int i = 0; i < count; ++i) {
      xml += "<" + (element.empty() ? "a" + std::to_string(i) : element) + "/>";
    }
    return xml + "</messaging-emoticon-map>";
  };
  // 1,000 attribute defaults on one element name, followed by 1,000 uses of that element.
  std::string defaults = "<!DOCTYPE messaging-emoticon-map [\n<!ATTLIST a";
  for (int i = 0; i < 1000; ++i) defaults += " b" + std::to_string(i) + " CDATA ''";
  const struct {
    const char* name;
    std::string bytes;
    PackFailure failure;
  } rows[] = {
      {"an attribute list, whose defaults expat walks for every element",
       defaults + ">]>\n" + elements(1000, "a"),
       {PackFailure::Kind::kBrokenFile, "emoticons.xml", 2,
        "an attribute list declared, which a pack has no need of"}},
      {"more different names than a pack needs (expat keeps each in its tables)",
       elements(10'001, ""),
       {PackFailure::Kind::kBrokenFile, "emoticons.xml", 2,
        "more different names than a pack needs"}},
      {"elements and attributes together past the object bound",
       elements(500'000, "a b=''"),
       {PackFailure::Kind::kBrokenFile, "emoticons.xml", 2,
        "more elements and attributes than a pack needs"}},
      {"an element of more attributes than expat may hold within a few times the file",
       [] {
         std::string xml = "<messaging-emoticon-map>\n<a";
         for (int i = 0; i < 1'000'000; ++i) xml += " b" + std::to_string(i) + "=''";
         return xml + "/></messaging-emoticon-map>";
       }(),
       {PackFailure::Kind::kBrokenFile, "emoticons.xml", 2,
        "more names and attributes than a pack needs"}},
      {"an encoding packs are not read in",
       "<?xml version='1.0' encoding='KOI8-R'?>\n<messaging-emoticon-map/>",
       {PackFailure::Kind::kRefusedEncoding, "emoticons.xml", 1, "KOI8-R"}},
  };
  // Each row is read as a KDE emoticons.xml. The detail is compared exactly, so the message
  // wording is part of the test.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    OpenedPack opened;
    opened.files = std::make_unique<MemoryFiles>(
        std::map<std::string, std::string>{{"emoticons.xml", row.bytes}});
    opened.definition_file = "emoticons.xml";
    opened.format = PackFormat::kKde;
    const PackReading reading = ReadPack(opened);
    ASSERT_TRUE(reading.failure);
    EXPECT_EQ(reading.failure->kind, row.failure.kind);
    EXPECT_EQ(reading.failure->file, row.failure.file);
    EXPECT_EQ(reading.failure->line, row.failure.line);
    EXPECT_EQ(reading.failure->detail, row.failure.detail);
  }
}

// Hostile texts and picture names, each in a pack of a format that can carry it: the check
// drops each and names it where the pack defines it, and the list written holds none.
struct HostileText {
  const char* name;
  PackFormat format;
  std::string file;
  std::string bytes;
  std::vector<std::tuple<PackFindingKind, std::string, std::size_t>> findings;
  // When set, the reading must fail and findings are not looked at; the detail is not compared.
  std::optional<PackFailure> failure = std::nullopt;  ///< kind, file and line: XML expat refuses
};

// Shows a row by its name in test output, instead of its bytes.
void PrintTo(const HostileText& row, std::ostream* out) { *out << row.name; }

class HostileTexts : public testing::TestWithParam<HostileText> {};

// The pack holds the definition file and smile.png. Each row carries one hostile text or picture
// name beside a clean ":)" for smile.png.
TEST_P(HostileTexts, AreDroppedAndNamedWhereThePackDefinesThem) {
  const HostileText& row = GetParam();
  OpenedPack opened;
  opened.files = std::make_unique<MemoryFiles>(
      std::map<std::string, std::string>{{row.file, row.bytes}, {"smile.png", "png"}});
  opened.definition_file = row.file;
  opened.format = row.format;
  const PackReading reading = ReadPack(opened);
  // Expat refusals stop here. Only kind, file and line are compared.
  if (row.failure) {
    ASSERT_TRUE(reading.failure);
    EXPECT_EQ(reading.failure->kind, row.failure->kind);
    EXPECT_EQ(reading.failure->file, row.failure->file);
    EXPECT_EQ(reading.failure->line, row.failure->line);
    return;
  }
  // The detail is streamed only when the assertion fails, which is when a failure exists to read.
  ASSERT_FALSE(reading.failure) << reading.failure->detail;
  const CheckedPack checked = CheckPack(reading, *opened.files, PackCheckOptions());
  std::vector<std::tuple<PackFindingKind, std::string, std::size_t>> findings;
  for (const PackFinding& finding : checked.findings) {
    findings.emplace_back(finding.kind, finding.place.file, finding.place.line);
  }
  EXPECT_EQ(findings, row.findings);
  // The rest of the pack is kept: its clean text, ":)", reaches the list.
  ASSERT_EQ(checked.pack.emoticons.size(), 1u);
  EXPECT_EQ(checked.pack.emoticons[0].texts, std::vector<std::string>{":)"});
  WriteSettings settings;
  settings.with_pictures = false;
  const std::string list =
      WriteFormat(checked.pack, PackFormat::kZelvo, *opened.files, settings).files.at(0).bytes;
  // A messenger's list of exactly one entry proves nothing hostile reached the output.
  EXPECT_EQ(list, "-1\r\n:)\r\nsmile.png\r\n");
}

std::vector<HostileText> HostileTextCases() {
  using K = PackFindingKind;
  using namespace std::string_literals;
  const std::string kIcondef = "<icondef>\n<icon>\n<text>:)</text>\n<text>";
  const std::string kIcondefEnd =
      "</text>\n<object mime='image/png'>smile.png</object>\n</icon>\n</icondef>\n";
  return {
      {"ESC [2J in a Pidgin theme",
       PackFormat::kPidgin,
       "theme",
       "[default]\nsmile.png :) \x1B[2J\n",
       {{K::kTextWithControlCharacter, "theme", 2}}},
      {"an OSC 52 clipboard write in a Pidgin theme",
       PackFormat::kPidgin,
       "theme",
       "[default]\nsmile.png \x1B]52;c;cm0gLXJmIH4K\x07 :)\n",
       {{K::kTextWithControlCharacter, "theme", 2}}},
      {"NUL in a phpBB pack",
       PackFormat::kPhpbb,
       "a.pak",
       "'smile.png', '15', '15', '1', 'S', ':)', \n"
       "'smile.png', '15', '15', '1', 'S', ':\0x', \n"s,
       {{K::kTextWithControlCharacter, "a.pak", 1}}},  // the picture's first line
      {"backspaces in the messenger's list",
       PackFormat::kZelvo,
       "emotki.lst",
       "-1\r\n:)\r\nsmile.png\r\n-1\r\n\b\b\bok\r\nsmile.png\r\n",
       {{K::kTextWithControlCharacter, "emotki.lst", 1}}},
      {"DEL in an XMPP icon set",
       PackFormat::kXmpp,
       "icondef.xml",
       kIcondef + "a&#127;" + kIcondefEnd,
       {{K::kTextWithControlCharacter, "icondef.xml", 2}}},
      {"C1 CSI in a KDE theme",
       PackFormat::kKde,
       "emoticons.xml",
       "<messaging-emoticon-map>\n<emoticon file='smile.png'><string>:)</string>"
       "<string>&#x9B;2J</string></emoticon>\n</messaging-emoticon-map>\n",
       {{K::kTextWithControlCharacter, "emoticons.xml", 2}}},
      {"Miranda's &#27;",
       PackFormat::kMiranda,
       "a.msl",
       "Smiley = \"smile.png\", 0, \":) &#27;[2J\", \"x\"\n",
       {{K::kTextWithControlCharacter, "a.msl", 1}}},
      {"a lone UTF-16 surrogate in a binary plist",
       PackFormat::kAdium,
       "Emoticons.plist",
       pack_test::AdiumBinaryPlist(
           {{"smile.png", {":)", std::u16string{u'A', 0xD800, u'B'}, u"\xDC00"}}}),
       {{K::kTextNotUtf8, "Emoticons.plist", 0}, {K::kTextNotUtf8, "Emoticons.plist", 0}}},
      {"NUL in an ASCII string of a binary plist",
       PackFormat::kAdium,
       "Emoticons.plist",
       pack_test::AdiumBinaryPlist({{"smile.png", {":)", "a\0b"s}}}),
       {{K::kTextWithControlCharacter, "Emoticons.plist", 0}}},
      {"bytes that are no UTF-8 in a binary plist",
       PackFormat::kAdium,
       "Emoticons.plist",
       pack_test::AdiumBinaryPlist({{"smile.png", {"\xFF:)", ":)"}}}),
       {{K::kTextNotUtf8, "Emoticons.plist", 0}}},
      {"a picture name clearing the screen",
       PackFormat::kPidgin,
       "theme",
       "[default]\nsmile.png :)\n\x1B[2Jx.png :x\n",
       {{K::kUnusablePictureName, "theme", 3}}},
      {"a binary plist's picture key with a lone surrogate",
       PackFormat::kAdium,
       "Emoticons.plist",
       pack_test::AdiumBinaryPlist({{"smile.png", {":)"}}, {u"\xD83D.png", {":x"}}}),
       {{K::kUnusablePictureName, "Emoticons.plist", 0}}},
      {"bytes that are no UTF-8 in XML: refused with their line",
       PackFormat::kXmpp,
       "icondef.xml",
       kIcondef + "a\xFF" + kIcondefEnd,
       {},
       PackFailure{PackFailure::Kind::kBrokenFile, "icondef.xml", 4, {}}},
      {"a control character by reference in an XML plist: refused with its line",
       PackFormat::kAdium,
       "Emoticons.plist",
       "<plist><dict><key>Emoticons</key><dict><key>smile.png</key><dict>\n"
       "<key>Equivalents</key><array><string>&#27;[2J</string></array></dict></dict></dict>"
       "</plist>\n",
       {},
       PackFailure{PackFailure::Kind::kBrokenFile, "Emoticons.plist", 2, {}}},
  };
}

// Test names may hold only letters, digits and '_', so everything else in a row's name becomes
// '_'. The cast to unsigned char keeps isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Cases, HostileTexts, testing::ValuesIn(HostileTextCases()),
                         [](const testing::TestParamInfo<HostileText>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.name)) {
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });
// The walk that bounds a binary plist before the plist library reads it, on the shapes that
// matter: sharing as Apple's writer does it (one key string for every emoticon) passes, and a
// list is refused once what it expands to passes a bound, counted exactly.
TEST(PackNames, MessagesQuoteAtMostAFewHundredBytesCutBetweenCharacters) {
  // A text of exactly kQuotedBytes passes unchanged. One byte more cuts it to kQuotedBytes - 3
  // bytes plus the three-byte ellipsis, which again totals kQuotedBytes.
  const std::string ellipsis = "\u2026";
  const std::string fits(kQuotedBytes, 'x');
  EXPECT_EQ(ShortenedForMessage(fits), fits);
  const std::string cut = ShortenedForMessage(fits + "y");
  EXPECT_EQ(cut, std::string(kQuotedBytes - 3, 'x') + ellipsis);
  EXPECT_EQ(ShortenedForMessage(cut), cut);  // cutting again changes nothing
  // "ż" takes two bytes, so the 197 bytes the cut leaves end in the middle of one.
  std::string polish;
  while (polish.size() < 1'000'000) polish += "\u017C";
  // Cutting at 197 would split a "ż", so the cut backs off to 196. The million-byte input shows
  // the length of the input doesn't change the result.
  EXPECT_EQ(ShortenedForMessage(polish), polish.substr(0, 196) + ellipsis);

  // A part of exactly kPackNamePartLimit passes, and so does a 255-byte part after it. One byte
  // more fails, even after a backslash.
  EXPECT_FALSE(PathTooLong(std::string(kPackNamePartLimit, 'a') + "/" + std::string(255, 'b')));
  EXPECT_TRUE(PathTooLong(std::string(kPackNamePartLimit + 1, 'a')));
  EXPECT_TRUE(PathTooLong("a\\" + std::string(kPackNamePartLimit + 1, 'a')));
  // "a/" is repeated until the path reaches kPackPathLimit. The path cut to exactly the limit
  // passes; the longer one with "a" added fails.
  std::string path;
  while (path.size() < kPackPathLimit) path += "a/";
  EXPECT_FALSE(PathTooLong(path.substr(0, kPackPathLimit)));
  EXPECT_TRUE(PathTooLong(path + "a"));
}

class HostileFolder : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in place, so it writes into the string's own buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "emoconv-pack.XXXXXX");
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  // remove_all deletes the links themselves, not what they point to, so "outside" is removed only
  // as part of dir_.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

// The pack has a file link and a directory link leading to "outside", plus a FIFO. Opening a FIFO
// for reading waits for a writer, so this test would hang if FolderFiles opened it.
TEST_F(HostileFolder, FollowsNoLinkAndOpensNoFifo) {
  namespace fs = std::filesystem;
  fs::create_directories(dir_ / "pack" / "sub");
  fs::create_directories(dir_ / "outside");
  std::ofstream(dir_ / "outside" / "secret.png") << "secret";
  std::ofstream(dir_ / "pack" / "theme") << kTheme;
  std::ofstream(dir_ / "pack" / "sub" / "b.png") << "b";
  fs::create_symlink(dir_ / "outside" / "secret.png", dir_ / "pack" / "smile.png");
  fs::create_directory_symlink(dir_ / "outside", dir_ / "pack" / "out");
  ASSERT_EQ(::mkfifo((dir_ / "pack" / "fifo.png").c_str(), 0600), 0);

  const FolderFiles files((dir_ / "pack").string());
  // Only regular files are listed, as relative paths with '/'. Nothing is reached through "out".
  EXPECT_EQ(files.List(), (std::vector<std::string>{"sub/b.png", "theme"}));
  std::vector<std::string> skipped;
  for (const PackFinding& finding : files.skipped()) {
    skipped.push_back(finding.picture + ": " + finding.detail);
  }
  // Sorted because the order of a directory walk is not fixed.
  std::sort(skipped.begin(), skipped.end());
  EXPECT_EQ(skipped,
            (std::vector<std::string>{"fifo.png: special", "out: link", "smile.png: link"}));
  // None of these is read. That covers the links, a path through the directory link, the FIFO,
  // ".." even where it stays inside, and an absolute path.
  for (const char* path :
       {"smile.png", "out/secret.png", "fifo.png", "sub/../theme", "/etc/passwd"}) {
    SCOPED_TRACE(path);
    EXPECT_NE(files.ReadFile(path, 1 << 20).result, PackFiles::Read::Result::kRead);
  }
  EXPECT_EQ(files.ReadFile("sub/b.png", 1 << 20).bytes, "b");
  // A one-byte file with a limit of 0 is too large, just as MemoryFiles treats any file over its
  // limit.
  EXPECT_EQ(files.ReadFile("sub/b.png", 0).result, PackFiles::Read::Result::kTooLarge);
}

}  // namespace
}  // namespace emoconv
