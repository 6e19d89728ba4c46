// SPDX-License-Identifier: MIT
// Runs the built emoconv-cli on packs, in a scratch folder: a pack converts like a list, a
// whole pack goes out into a folder, hostile and broken packs get their message and no output.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "tests/pack_fixtures.h"
#include "tests/sample_pictures.h"

namespace {

using namespace emoconv::scratch;
using emoconv::pack_test::Entry;
using emoconv::pack_test::kGif;
using emoconv::pack_test::MakeArchive;
using emoconv::pack_test::SharedArraysPlist;

const std::string kTheme =
    "Name=Demo\nDescription=A demo\nAuthor=Me\n[default]\n"
    "smile.gif :) :-\"\n"
    "sub/Smile.gif S:)\n"
    "wink.gif ;) \xF0\x9F\x98\x80\n"
    "gone.gif :(\n";

// Every test works inside the fixture's scratch folder dir_ and reads results back from it, so any
// file a run leaves there shows up in the folder listings that later assertions compare exactly.
class CliPackTest : public ScratchFolderTest {
 protected:
  // status stays -1 only if the shell result never sets it; out is everything the program wrote to
  // standard output, and err its standard error.
  struct Run {
    int status = -1;
    std::string out;
    std::string err;
  };

  // Standard output is sent to out.bin and read back from dir_, so this relies on the shell
  // running in the scratch folder. The ulimit bounds the size of any file written, and timeout
  // stops a hung run after 60 seconds.
  Run Cli(const std::string& args) const {
    const ShellResult result =
        RunShell("ulimit -f 100000; timeout 60 {cli} " + args + " > out.bin");
    Run run{result.status, ReadBytes(dir_ / "out.bin"), result.err};
    // out.bin is removed at once so it never appears in the recursive listings that some tests
    // compare against an exact list of files.
    fs::remove(dir_ / "out.bin");
    return run;
  }

  // sub/Smile.gif gets kGif plus one byte, so its bytes differ from smile.gif's and a
  // byte-for-byte check can tell which source ended up as Smile-2.gif.
  void MakeTheme() const {
    fs::create_directories(dir_ / "pack" / "sub");
    WriteBytes(dir_ / "pack" / "theme", kTheme);
    WriteBytes(dir_ / "pack" / "smile.gif", kGif);
    WriteBytes(dir_ / "pack" / "sub" / "Smile.gif", kGif + "2");
    WriteBytes(dir_ / "pack" / "wink.gif", kGif);
  }
};

TEST_F(CliPackTest, APackConvertsLikeAListNamingWhatItDrops) {
  MakeTheme();
  const Run run = Cli("pack");
  EXPECT_EQ(run.status, 0) << run.err;
  // Each emoticon is three CRLF lines: -1, one text, then the picture. The list follows theme
  // order and keeps gone.gif even though that picture is missing; only the text Windows-1250
  // cannot hold is gone.
  EXPECT_EQ(run.out,
            "-1\r\n:)\r\nsmile.gif\r\n-1\r\n:-\"\r\nsmile.gif\r\n-1\r\nS:)\r\nSmile-2.gif\r\n"
            "-1\r\n;)\r\nwink.gif\r\n-1\r\n:(\r\ngone.gif\r\n");
  EXPECT_NE(run.err.find("pack/theme:7: emoticon text \"\xF0\x9F\x98\x80\" of picture "
                         "\"wink.gif\" is dropped: Windows-1250 cannot hold it"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("pack/theme:8: picture \"gone.gif\" is not in the pack\n"),
            std::string::npos);
  EXPECT_NE(run.err.find("pack/theme:6: picture \"sub/Smile.gif\" is written as \"Smile-2.gif\""),
            std::string::npos);
  EXPECT_NE(run.err.find("Pack: 4 emoticons, 6 texts, 4 pictures named; 1 text and 0 "
                         "emoticons left out, 1 picture missing.\n"),
            std::string::npos);

  // The same through --check: the findings as a report, exit status 3.
  const Run check = Cli("--check pack");
  // Under --check the findings are written to standard output as a report, not to standard error,
  // and the exit status is 3 rather than 0.
  EXPECT_EQ(check.status, 3);
  EXPECT_NE(check.out.find("pack/theme:8: picture \"gone.gif\""), std::string::npos);
}

TEST_F(CliPackTest, PackDirHoldsTheListAndEveryPictureItNames) {
  MakeTheme();
  const Run run = Cli("--pack-dir out pack");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> names;
  // directory_iterator lists only the top level of out, in no fixed order, hence the sort before
  // comparing.
  for (const auto& entry : fs::directory_iterator(dir_ / "out")) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"Smile-2.gif", "emotki.lst", "smile.gif", "wink.gif"}));
  // Unlike the plain conversion above, a pack folder leaves out gone.gif's emoticon, so every
  // picture the list names exists beside it.
  EXPECT_EQ(ReadBytes(dir_ / "out" / "Smile-2.gif"), kGif + "2");  // byte for byte
  // The emoticon whose picture is missing is left out, so the folder has every picture.
  EXPECT_EQ(ReadBytes(dir_ / "out" / "emotki.lst").find("gone.gif"), std::string::npos);
  EXPECT_NE(run.err.find("\"gone.gif\" is not in the pack; its emoticon is left out"),
            std::string::npos);

  // The definition list instead, into another folder.
  ASSERT_EQ(Cli("--to definitions --pack-dir defs pack").status, 0);
  // The definitions format is one line per picture: the quoted text, a comma and the quoted
  // picture name, each line ending in CRLF.
  EXPECT_EQ(ReadBytes(dir_ / "defs" / "emotki.txt"),
            "\":)\",\"smile.gif\"\r\n\"S:)\",\"Smile-2.gif\"\r\n\";)\",\"wink.gif\"\r\n");

  // A folder that holds something is refused, and left as it was.
  const Run again = Cli("--pack-dir out pack");
  // Status 1 here is the refusal of a non-empty target folder. The next line checks that the
  // earlier output is untouched.
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("\"out\": it exists and is not an empty folder"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir_ / "out" / "Smile-2.gif"), kGif + "2");
}

TEST_F(CliPackTest, AnArchiveWritesNothingOutsideThePackFolder) {
  WriteBytes(dir_ / "pack.tgz",
             MakeArchive({{"Demo/theme", "[default]\nsmile.gif :)\n../../escape.gif :(\n"},
                          {"Demo/smile.gif", kGif},
                          {"../escape.gif", kGif},
                          {"Demo/../../escape2.gif", kGif}},
                         "tar.gz"));
  // With the output at deep/out, a name climbing one level would land in deep and one climbing two
  // levels in dir_ itself, both places the recursive listing below can see.
  fs::create_directory(dir_ / "deep");
  const Run run = Cli("--pack-dir deep/out pack.tgz");
  // Hostile entries do not fail the run: the pack is still converted, with status 0, and the
  // escaping entries are reported and skipped.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("\"../escape.gif\" is left out: its path is absolute or leads out"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("pack.tgz/Demo/theme:3: picture name \"../../escape.gif\" leads out"),
            std::string::npos);
  std::vector<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
    written.push_back(fs::relative(entry.path(), dir_));
  }
  std::sort(written.begin(), written.end());
  // Nothing named escape.gif or escape2.gif appears anywhere in the scratch folder, so neither the
  // archive entries nor the theme's picture name were written outside deep/out.
  EXPECT_EQ(written, (std::vector<std::string>{"deep", "deep/out", "deep/out/emotki.lst",
                                               "deep/out/smile.gif", "pack.tgz"}));
}

TEST_F(CliPackTest, BrokenPacksFailNamingTheFileWithNoOutput) {
  struct Case {
    const char* name;
    std::string file;
    std::string bytes;
    std::string message;
  };
  // The zip is whole here. The truncated-archive row cuts it to its first half, and its expected
  // message stops after the colon, so any reason given passes.
  const std::string zip = MakeArchive({{"theme", kTheme}, {"smile.gif", kGif}}, "zip");
  const std::vector<Case> cases = {
      {"broken plist", "Emoticons.plist", "<plist><dict><key>",
       "Cannot read \"Emoticons.plist\", line 1: no element found."},
      {"truncated archive", "pack.zip", zip.substr(0, zip.size() / 2),
       "Cannot read the archive \"pack.zip\": "},
      {"long line", "theme", "[default]\nsmile.gif " + std::string(100'000, 'x') + "\n",
       "Cannot read \"theme\": line 2 is longer than 16,384 bytes."},
      {"entity bomb", "icondef.xml",
       "<!DOCTYPE i [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><icondef>&b;</icondef>",
       "Cannot read \"icondef.xml\": it declares XML entities"},
      {"an encoding packs are not read in", "icondef.xml",
       "<?xml version='1.0' encoding='koi8-r'?>\n<icondef/>",
       "Cannot read \"icondef.xml\", line 1: it declares the encoding \"koi8-r\", which packs "
       "are not read in (UTF-8, UTF-16, ISO-8859-1, ISO-8859-2 and Windows-1250 are).\n"},
  };
  // Each row writes one file at the top of the scratch folder and converts it with -o list.lst. A
  // failure must give status 1, name the file and leave no list.lst and no out folder.
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    WriteBytes(dir_ / row.file, row.bytes);
    const Run run = Cli("-o list.lst " + row.file);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir_ / "list.lst"));
    EXPECT_FALSE(fs::exists(dir_ / "out"));
    // Both files are removed after every row, so a row that wrongly made list.lst cannot fail the
    // rows after it.
    fs::remove(dir_ / row.file);
    fs::remove(dir_ / "list.lst");
  }
}

// Hostile texts and picture names in packs of several formats: the check names each escaped,
// the list holds none, and nothing raw reaches the terminal, with --check or without.
TEST_F(CliPackTest, ControlCharactersAndBrokenTextsAreNamedEscapedAndKeptOutOfTheList) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string file;
    std::string bytes;
    std::vector<std::string> findings;  ///< lines of the report, each whole
  };
  // This picture name begins with an ESC byte. It is written into every row's pack, but only the
  // pidgin theme refers to it.
  const std::string escape_picture = "\x1B[2Jx.gif";
  const std::vector<Case> cases = {
      {"pidgin theme",
       "theme",
       "[default]\nsmile.gif :) \x1B[2J \x1B]52;c;cm0gLXJm\x07\nsmile.gif a\bb c\x7F \xC2\x9B"
       "2J\n" +
           escape_picture + " :x\n",
       {"pack/theme:2: emoticon text \"\\x1B[2J\" of picture \"smile.gif\" holds the control "
        "character \\x1B; it is dropped",
        "pack/theme:2: emoticon text \"\\x1B]52;c;cm0gLXJm\\x07\" of picture \"smile.gif\" holds "
        "the control character \\x1B; it is dropped",
        "pack/theme:3: emoticon text \"a\\x08b\" of picture \"smile.gif\" holds the control "
        "character \\x08; it is dropped",
        "pack/theme:3: emoticon text \"c\\x7F\" of picture \"smile.gif\" holds the control "
        "character \\x7F; it is dropped",
        "pack/theme:3: emoticon text \"\\x9B2J\" of picture \"smile.gif\" holds the control "
        "character \\x9B; it is dropped",
        "pack/theme:4: picture name \"\\x1B[2Jx.gif\" holds the control character \\x1B; its "
        "emoticon is left out"}},
      {"miranda set",
       "a.msl",
       "Smiley = \"smile.gif\", 0, \":) &#27;[2J\", \"x\"\n",
       {"pack/a.msl:1: emoticon text \"\\x1B[2J\" of picture \"smile.gif\" holds the control "
        "character \\x1B; it is dropped"}},
      {"adium binary plist",
       "Emoticons.plist",
       emoconv::pack_test::AdiumBinaryPlist(
           {{"smile.gif", {":)", std::u16string{u'A', 0xD800, u'B'}, "a\0b"s}}}),
       {"pack/Emoticons.plist (key smile.gif): emoticon text \"A\\xED\\xA0\\x80B\" of picture "
        "\"smile.gif\" has a broken encoding in the pack; it is dropped",
        "pack/Emoticons.plist (key smile.gif): emoticon text \"a\\x00b\" of picture "
        "\"smile.gif\" holds the control character \\x00; it is dropped"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // The pack folder is rebuilt for each row so the previous row's definition file cannot be
    // picked up with this one.
    fs::remove_all(dir_ / "pack");
    fs::create_directories(dir_ / "pack");
    WriteBytes(dir_ / "pack" / row.file, row.bytes);
    WriteBytes(dir_ / "pack" / "smile.gif", kGif);
    WriteBytes(dir_ / "pack" / escape_picture, kGif);

    const Run check = Cli("--check pack");
    EXPECT_EQ(check.status, 3);
    for (const std::string& finding : row.findings) {
      // Putting a newline before both the report and the finding, and one after the finding, makes
      // this match only a whole report line, including the first line of the report.
      EXPECT_NE(("\n" + check.out).find("\n" + finding + "\n"), std::string::npos)
          << finding << "\nnot in:\n"
          << check.out;
    }
    const Run converted = Cli("pack");
    EXPECT_EQ(converted.status, 0) << converted.err;
    // In every row :) of smile.gif is the only text left clean, so it is the whole list.
    EXPECT_EQ(converted.out, "-1\r\n:)\r\nsmile.gif\r\n");
    for (const std::string& finding : row.findings) {
      EXPECT_NE(converted.err.find(finding), std::string::npos) << finding;
    }
    EXPECT_FALSE(HoldsRawControl(check.out)) << check.out;
    EXPECT_FALSE(HoldsRawControl(check.err)) << check.err;
    EXPECT_FALSE(HoldsRawControl(converted.err)) << converted.err;
  }
}

// The pack holds a miranda set and a theme. Only a.msl is read, so the list has :) and not the
// theme's :-), and the theme is named as not read.
TEST_F(CliPackTest, DefinitionFilesNotReadAreNamed) {
  fs::create_directories(dir_ / "pack");
  WriteBytes(dir_ / "pack" / "a.msl", "Smiley = \"smile.gif\", 0, \":)\", \"x\"\n");
  WriteBytes(dir_ / "pack" / "theme", "[default]\nsmile.gif :-)\n");
  WriteBytes(dir_ / "pack" / "smile.gif", kGif);
  const Run run = Cli("pack");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "-1\r\n:)\r\nsmile.gif\r\n");
  EXPECT_NE(run.err.find("pack/a.msl: only this definition file is read, as miranda; not read: "
                         "\"theme\"\n"),
            std::string::npos)
      << run.err;
}

// Shell words that bound the address space of the command after them to 512 MiB, twice what a
// hostile pack may take; none under AddressSanitizer, which reserves far more at start.
std::string AddressSpaceBound() {
#if defined(__SANITIZE_ADDRESS__)
  return "";
#else
  // ulimit -v counts in KiB: 524288 KiB is 512 × 1024 KiB, the 512 MiB above.
  return "ulimit -v 524288 && ";
#endif
}

// Hostile packs made here, one class a row, each run through emoconv-cli in a child bounded in
// time, address space and file size: what it gets (refused, or contained with its findings),
// the message, messages of bounded size, and nothing written but the pack folder asked for.
TEST_F(CliPackTest, HostilePacksAreRefusedOrContainedWithinBounds) {
  // status is the exit code expected, and message must appear in standard error. The default empty
  // message matches any output, since find of "" returns 0. pictures are paths relative to dir_.
  struct Case {
    const char* name;
    std::string file;
    std::function<std::string()> make;
    int status;
    std::string message;
    std::string absent = {};                 // what the messages must not say
    std::vector<std::string> pictures = {};  // written besides the list, if not smile.gif
  };
  const Entry theme{"theme", "[default]\nsmile.gif :)\n"};
  // A theme of `count` emoticons, each with its own picture, and the names of those pictures.
  const auto many_pictures = [](int count, const std::function<std::string(int)>& picture) {
    std::string theme = "[default]\n";
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
      const std::string name = "p" + std::to_string(i) + ".gif";
      theme += name + " :" + std::to_string(i) + "\n";
      entries.push_back({name, picture(i)});
    }
    entries.push_back({"theme", theme});
    return MakeArchive(entries, "tar.gz");
  };
  const auto picture_names = [](int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("out/p" + std::to_string(i) + ".gif");
    return names;
  };
  // A single generated picture is reused, so all 1000 names in that row carry identical bytes.
  const std::string large_gif = emoconv::samples::PlainGifPicture(4096, 4096);
  const Entry smile{"smile.gif", kGif};
  const std::vector<Case> cases = {
      {"a binary plist whose arrays share references, 32 deep (billions of objects copied)",
       "set.zip",
       [] {
         return MakeArchive({{"Set.AdiumEmoticonset/Emoticons.plist", SharedArraysPlist(32)}},
                            "zip");
       },
       1, "Cannot read \"set.zip/Set.AdiumEmoticonset/Emoticons.plist\": property list.\n"},
      {"a tar.gz named .zip whose entry left out unpacks past 128 MiB", "pack.zip",
       [&] {
         Entry out{"../out.gif"};
         // 128 << 20 is 134,217,728 bytes, so the entry unpacks to 134,217,729 bytes, one past 128
         // MiB. Its name leads out of the pack, yet the row still expects the size refusal.
         out.zeros = (std::size_t{128} << 20) + 1;
         return MakeArchive({theme, smile, out}, "tar.gz");
       },
       1, "Cannot read \"pack.zip\": it is larger than a pack may be"},
      {"a tar in bzip2 named .zip", "pack.zip",
       [&] {
         Entry out{"../out.gif"};
         out.zeros = std::size_t{1} << 20;
         return MakeArchive({theme, smile, out}, "tar.bz2");
       },
       1, "Cannot read the archive \"pack.zip\": it is packed with bzip2, and packs are read only"},
      {"150 names of 100,000 bytes: left out, named cut, the last 50 counted", "pack.tgz",
       [&] {
         // About 15 MB of names, under the 16 MiB that the next row passes. The pack is converted:
         // the first 100 long names are reported and the other 50 are only counted.
         std::vector<Entry> entries = {theme, smile};
         for (int i = 0; i < 150; ++i)
           entries.push_back({std::to_string(i) + std::string(100'000, 'n'), "x"});
         return MakeArchive(entries, "tar.gz");
       },
       0, "pack.tgz: and 50 more entries are left out, not named one by one\n"},
      {"names of 900,000 bytes, past 16 MiB in all", "pack.tgz",
       [&] {
         // 20 names of 900,000 bytes make 18,000,000 bytes, past 16 MiB (16,777,216), so the whole
         // archive is refused.
         std::vector<Entry> entries = {theme, smile};
         for (int i = 0; i < 20; ++i)
           entries.push_back({std::to_string(i) + std::string(900'000, 'n'), "x"});
         return MakeArchive(entries, "tar.gz");
       },
       1, "Cannot read \"pack.tgz\": it is larger than a pack may be"},
      {"XML of more elements than a pack needs", "icondef.xml",
       [] {
         std::string xml = "<icondef>";
         for (int i = 0; i < 1'000'000; ++i) xml += "<a/>";
         return xml + "</icondef>";
       },
       1, "Cannot read \"icondef.xml\", line 1: more elements and attributes than a pack needs.\n"},
      {"a zip of 16 MiB of XML in one element of 1.8 million attributes, whose names expat keeps",
       "pack.zip",
       [] {
         std::string xml = "<icondef><a";
         // Attributes are added until the text is 32 bytes short of 16 MiB, leaving room for the
         // closing "/></icondef>".
         for (int i = 0; xml.size() < (std::size_t{16} << 20) - 32; ++i) {
           xml += " a" + std::to_string(i) + "=''";
         }
         return MakeArchive({{"Set/icondef.xml", xml + "/></icondef>"}}, "zip");
       },
       1,
       "Cannot read \"pack.zip/Set/icondef.xml\", line 1: more names and attributes than a pack "
       "needs.\n"},
      {"a meta.json of a million empty objects in one list: walked in linear time, refused",
       "meta.json",
       [] {
         // One object is written before the loop and 999,989 inside it, 999,990 in all, far past
         // the 100,000 files the message allows.
         std::string json = "{\"emojis\":[{}";
         for (int i = 1; i < 999'990; ++i) json += ",{}";
         return json + "]}";
       },
       1, "Cannot read \"meta.json\": it holds more than 100,000 files.\n"},
      {"one interlaced 4096 x 4096 picture under 1,000 names: decoded once", "pack.tgz",
       [&] { return many_pictures(1000, [&](int) { return large_gif; }); }, 0, "", "not checked",
       picture_names(1000)},
      {"40 different 4096 x 4096 pictures: those past the pack's pixels not checked", "pack.tgz",
       [&] {
         return many_pictures(
             40, [](int i) { return emoconv::samples::PlainGifPicture(4096, 4096, i); });
       },
       0,
       "pack.tgz/theme:10: image file \"p8.gif\" is a GIF picture that is not checked: the "
       "pictures before it hold all the pixels one pack may have decoded (134 million)\n",
       "p7.gif\" is a GIF picture that is not checked", picture_names(40)},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    WriteBytes(dir_ / row.file, row.make());
    // This runs without the Cli helper and discards standard output, so only the exit status,
    // standard error and the files left in the scratch folder are checked.
    const ShellResult run = RunShell(AddressSpaceBound() + Bounded(60, 64) +
                                     "{cli} --pack-dir out " + row.file + " > /dev/null");
    EXPECT_EQ(run.status, row.status) << run.err.substr(0, 1000);
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err.substr(0, 1000);
    if (!row.absent.empty()) {
      EXPECT_EQ(run.err.find(row.absent), std::string::npos) << run.err.substr(0, 1000);
    }
    // Standard error stays under 64 KiB even in the row with 150 names of 100,000 bytes.
    EXPECT_LT(run.err.size(), 64u * 1024);
    std::vector<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      written.push_back(fs::relative(entry.path(), dir_));
    }
    std::sort(written.begin(), written.end());
    // A refused pack leaves only its input file. A converted one adds out, its list, and either
    // smile.gif or the pictures the row names.
    std::vector<std::string> expected = {row.file};
    if (row.status == 0) {
      expected = {"out", "out/emotki.lst", row.file};
      if (row.pictures.empty()) expected.push_back("out/smile.gif");
      expected.insert(expected.end(), row.pictures.begin(), row.pictures.end());
      std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(written, expected);
    // out and the input are removed after every row, since the listing above compares the whole
    // scratch folder.
    fs::remove_all(dir_ / "out");
    fs::remove(dir_ / row.file);
  }
}

TEST_F(CliPackTest, AFolderWithoutAPackIsRefusedAndTheOutputLeftAlone) {
  fs::create_directories(dir_ / "folder" / "sub");
  WriteBytes(dir_ / "folder" / "notes.txt", "no pictures here");
  WriteBytes(dir_ / "out.txt", "old contents");
  // The folder holds only a text file and an empty subfolder, so nothing counts as a pack, and
  // out.txt keeps its old contents after the refusal.
  const Run run = Cli("-o out.txt folder");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "No emoticon pack in \"folder\": no definition file or picture of a known format.\n");
  EXPECT_EQ(ReadBytes(dir_ / "out.txt"), "old contents");
}

TEST_F(CliPackTest, UsageErrors) {
  MakeTheme();
  // Each of these gives status 2: a misspelled format, pidgin as an output format, --pack-dir
  // combined with -o, two inputs, and --from pidgin with - as input.
  for (const char* args : {"--from pigdin pack", "--to pidgin pack", "--pack-dir out -o x pack",
                           "pack pack", "--from pidgin -"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Cli(args).status, 2);
  }
  // --from picks the format whatever the file's name says.
  WriteBytes(dir_ / "list.txt", "-1\r\n:)\r\nsmile.gif\r\n-1\r\n:-)\r\nsmile.gif\r\n");
  // list.txt is read as a zelvo list despite its .txt name. Its two texts of smile.gif are joined
  // into one definitions line, with the texts grouped in parentheses.
  const Run run = Cli("--from zelvo --to definitions list.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "(\":)\",\":-)\"),\"smile.gif\"\r\n");
}

// A Mastodon archive found as such, its shadow files skipped; checked against Mastodon without
// writing, then written for Misskey and read back as Misskey's own.
TEST_F(CliPackTest, ServersPacksTravelFromMastodonToMisskey) {
  WriteBytes(
      dir_ / "emoji.tar.gz",
      MakeArchive({{"blob.gif", kGif}, {"._blob.gif", "shadow"}, {"x.gif", kGif}}, "tar.gz"));
  // The archive has no definition file, so its emoticons come from the picture names. --check --to
  // mastodon reports the ._ file as left out and :x: as too short for a Mastodon shortcode.
  const Run check = Cli("--check --to mastodon emoji.tar.gz");
  EXPECT_EQ(check.status, 3) << check.err;
  EXPECT_NE(check.out.find("\"._blob.gif\" is left out: it is a macOS shadow file"),
            std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("text \":x:\" left out: a Mastodon shortcode is two or more"),
            std::string::npos)
      << check.out;
  // The check writes nothing, so emoji.zip does not exist until the next run asks for it.
  EXPECT_FALSE(fs::exists(dir_ / "emoji.zip"));

  const Run written = Cli("--from mastodon --to misskey -o emoji.zip emoji.tar.gz");
  ASSERT_EQ(written.status, 0) << written.err;
  const Run list = Cli("--to definitions emoji.zip");
  ASSERT_EQ(list.status, 0) << list.err;
  // :x: survives the trip, since Misskey is the target this time, and reading emoji.zip back gives
  // both emoticons as definitions.
  EXPECT_EQ(list.out, "\":blob:\",\"blob.gif\"\r\n\":x:\",\"x.gif\"\r\n");
}

// Each server's own rule on pictures, with the real inspector: Misskey takes a BMP and refuses
// an SVG; Pleroma writes both, with a mild note on each that other servers may not show it.
TEST_F(CliPackTest, ServersTakePicturesByTheirOwnRules) {
  // The folder has pictures and no definition file, which is still taken as a pack, unlike the
  // folder of a text file above.
  fs::create_directories(dir_ / "pictures");
  WriteBytes(dir_ / "pictures" / "wide.bmp", emoconv::samples::BmpPicture(20, 10));
  WriteBytes(dir_ / "pictures" / "drawing.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
  WriteBytes(dir_ / "pictures" / "blob.png", emoconv::samples::PngPicture(16, 16));

  const Run misskey = Cli("--check --to misskey pictures");
  EXPECT_NE(misskey.out.find("picture \"drawing.svg\" is a svg picture, which a misskey server "
                             "does not take; its emoticon is left out"),
            std::string::npos)
      << misskey.out;
  // No finding names wide.bmp, so Misskey takes the BMP without comment.
  EXPECT_EQ(misskey.out.find("wide.bmp\" is"), std::string::npos) << misskey.out;

  const Run pleroma = Cli("--to pleroma --pack-dir out pictures");
  ASSERT_EQ(pleroma.status, 0) << pleroma.err;
  for (const char* picture : {"drawing.svg", "wide.bmp"}) {
    // The kind named in the note is the last three letters of the file name, svg or bmp.
    EXPECT_NE(pleroma.err.find("picture \"" + std::string(picture) + "\" is a " +
                               std::string(picture).substr(std::string(picture).size() - 3) +
                               " picture, which other fediverse servers than pleroma may not "
                               "show"),
              std::string::npos)
        << pleroma.err;
    EXPECT_TRUE(fs::exists(dir_ / "out" / picture)) << picture;
  }
  // The PNG gets no note from Pleroma, unlike the SVG and the BMP.
  EXPECT_EQ(pleroma.err.find("blob.png\" is"), std::string::npos) << pleroma.err;
}

}  // namespace
