// SPDX-License-Identifier: MIT
// Runs the built emoconv-cli writing packs into new folders and archives, in a scratch folder:
// both ways of asking for the messenger's list agree, a written folder reads back as it was
// written, every name written is one that Windows and the code page take, a run ended by a
// limit or a signal leaves nothing behind, and one bad picture leaves out only its emoticon.
#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <locale.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "output_text.h"
#include "sample_pictures.h"
#include "scratch_folder.h"
#include "tests/pack_fixtures.h"

namespace {

using namespace emoconv::scratch;
using emoconv::pack_test::Entry;
using emoconv::pack_test::MakeArchive;

// A GIF of one pixel; pictures are told apart by bytes after its end, which decoders ignore.
std::string Gif(const std::string& tag = {}) {
  static const std::string gif = emoconv::samples::GifPicture(1, 1);
  return gif + tag;
}

/// `bytes` converted by iconv, or none when they are not text of `from` or `to` cannot hold it.
std::optional<std::string> Iconv(const char* to, const char* from, const std::string& bytes) {
  const iconv_t converter = ::iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in = bytes;
  std::string out(bytes.size() * 4 + 16, '\0');
  char* in_at = in.data();
  std::size_t in_left = in.size();
  char* out_at = out.data();
  std::size_t out_left = out.size();
  const std::size_t done = ::iconv(converter, &in_at, &in_left, &out_at, &out_left);
  ::iconv_close(converter);
  if (done == static_cast<std::size_t>(-1) || in_left != 0) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

bool IsUtf8(const std::string& bytes) { return Iconv("UTF-32LE", "UTF-8", bytes).has_value(); }

/// A word of a Pidgin theme line naming `name`: the blanks and backslashes in it escaped.
std::string ThemeWord(const std::string& name) {
  std::string word;
  for (const char c : name) {
    if (c == ' ' || c == '\t' || c == '\\') word += '\\';
    word += c;
  }
  return word;
}

/// The third line of every record of a messenger's list: the pictures it names.
std::vector<std::string> ListedPictures(const std::string& list) {
  const std::vector<std::string> lines = emoconv::LinesOfOutput(list);
  std::vector<std::string> pictures;
  for (std::size_t i = 2; i < lines.size(); i += 3) pictures.push_back(lines[i]);
  return pictures;
}

/// The picture of every line of a definition list: its last quoted field.
std::vector<std::string> DefinedPictures(const std::string& list) {
  std::vector<std::string> pictures;
  for (const std::string& line : emoconv::LinesOfOutput(list)) {
    const std::size_t open = line.rfind(",\"");
    if (open != std::string::npos && line.back() == '"') {
      pictures.push_back(line.substr(open + 2, line.size() - open - 3));
    }
  }
  return pictures;
}

/// The regular files of an archive, by their paths (UTF-8).
std::map<std::string, std::string> ArchiveEntries(const std::string& bytes) {
  std::map<std::string, std::string> entries;
  // libarchive gives names in the thread's locale: UTF-8 while reading.
  const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  if (utf8 == nullptr) return entries;
  const locale_t earlier = ::uselocale(utf8);
  archive* reader = archive_read_new();
  archive_read_support_filter_all(reader);
  archive_read_support_format_all(reader);
  if (archive_read_open_memory(reader, bytes.data(), bytes.size()) == ARCHIVE_OK) {
    archive_entry* entry = nullptr;
    for (int read;
         (read = archive_read_next_header(reader, &entry)) == ARCHIVE_OK || read == ARCHIVE_WARN;) {
      std::string content(static_cast<std::size_t>(archive_entry_size(entry)), '\0');
      if (!content.empty()) archive_read_data(reader, content.data(), content.size());
      const char* path = archive_entry_pathname(entry);
      entries[path == nullptr ? "(no name)" : path] = content;
    }
  }
  archive_read_free(reader);
  ::uselocale(earlier);
  ::freelocale(utf8);
  return entries;
}

/// Why a file name is not one that Windows, its devices and its shell take; empty when it is.
std::string WindowsTrouble(const std::string& name) {
  if (name.empty()) return "empty";
  if (!IsUtf8(name)) return "not UTF-8";
  if (name.size() > 60) return "longer than 60 bytes";
  if (name.back() == '.' || name.back() == ' ') return "ends in a dot or a blank";
  if (name.front() == '.') return "hidden";
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "a control character";
    if (std::string("<>:\"/\\|?*").find(c) != std::string::npos) return "a forbidden character";
  }
  std::string base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
    if (base == device) return "a device name";
  }
  if (base.size() >= 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0)) {
    const std::string number = base.substr(3);
    if ((number.size() == 1 && number[0] >= '1' && number[0] <= '9') || number == "\xC2\xB9" ||
        number == "\xC2\xB2" || number == "\xC2\xB3") {
      return "a device name";
    }
  }
  return {};
}

class CliPackDirTest : public ScratchFolderTest {
 protected:
  struct Run {
    int status = -1;
    std::string err;
  };

  /// emoconv-cli with `args` (shell words), bounded in time and in what it may write.
  Run Cli(const std::string& args) const {
    const ShellResult result = RunShell(Bounded(120, 100) + "{cli} " + args + " > /dev/null");
    return {result.status, result.err};
  }

  /// Writes the files of a pack (paths relative to the scratch folder, '/' between folders).
  void Put(const std::map<std::string, std::string>& files) const {
    for (const auto& [path, bytes] : files) {
      fs::create_directories((dir_ / path).parent_path());
      WriteBytes(dir_ / path, bytes);
    }
  }

  /// The names in `folder` (hidden ones too), sorted.
  std::vector<std::string> Names(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_ / folder)) {
      names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  /// Every file of `folder` with its bytes.
  std::map<std::string, std::string> Files(const std::string& folder) const {
    std::map<std::string, std::string> files;
    for (const std::string& name : Names(folder)) files[name] = ReadBytes(dir_ / folder / name);
    return files;
  }
};

// ---------------------------------------------------------------------------------------------
// The messenger's list asked for both ways: --pack-dir alone, and with --to zelvo.

struct SameListCase {
  const char* name;
  std::map<std::string, std::string> files;
  std::string input;
  std::vector<std::string> written;  ///< the folder's names
};

const std::vector<SameListCase>& SameListCases() {
  static const std::vector<SameListCase> cases = {
      {"polish_definition_list",
       {{"in/defs.txt", "\":)\",\"j\xEAzyk.gif\"\r\n(\":(\",\":-(\"),\"\xBF\xF3\xB3w.gif\"\r\n"},
        {"in/j\xC4\x99zyk.gif", Gif("1")},
        {"in/\xC5\xBC\xC3\xB3\xC5\x82w.gif", Gif("2")}},
       "in/defs.txt",
       {"emotki.lst", "j\xC4\x99zyk.gif", "\xC5\xBC\xC3\xB3\xC5\x82w.gif"}},
      {"pidgin_clashing_names",
       {{"in/theme", "Name=Demo\n[default]\na/Smile.gif :) :-)\nb/smile.gif :D\n"},
        {"in/a/Smile.gif", Gif("1")},
        {"in/b/smile.gif", Gif("2")}},
       "in",
       {"Smile.gif", "emotki.lst", "smile-2.gif"}},
      {"windows_names",
       {{"in/theme", "[default]\ncon.gif :c\na:b.gif :b\nx.gif. :x\nq?.gif :q\n"},
        {"in/con.gif", Gif("1")},
        {"in/a:b.gif", Gif("2")},
        {"in/x.gif.", Gif("3")},
        {"in/q?.gif", Gif("4")}},
       "in",
       // "a:b.gif" is a path on a drive for Windows: it leads out of the pack.
       {"_con.gif", "emotki.lst", "q_.gif", "x.gif"}},
      {"emoji_name",
       {{"in/theme", "[default]\nu\xC5\x9Bmiech\xF0\x9F\x98\x80.gif :)\n\xF0\x9F\x98\x80.png :e\n"},
        {"in/u\xC5\x9Bmiech\xF0\x9F\x98\x80.gif", Gif("1")},
        {"in/\xF0\x9F\x98\x80.png", Gif("2")}},
       "in",
       {"_.png", "emotki.lst", "u\xC5\x9Bmiech_.gif"}},
      {"tar_gz",
       {{"in.tar.gz", MakeArchive({{"Demo/theme",
                                    "[default]\nj\xC4\x99zyk.gif :j\n"
                                    "sub/J\xC4\x98ZYK.gif :J\nnul.gif :n\n"},
                                   {"Demo/j\xC4\x99zyk.gif", Gif("1")},
                                   {"Demo/sub/J\xC4\x98ZYK.gif", Gif("2")},
                                   {"Demo/nul.gif", Gif("3")}},
                                  "tar.gz")}},
       "in.tar.gz",
       {"J\xC4\x98ZYK-2.gif", "_nul.gif", "emotki.lst", "j\xC4\x99zyk.gif"}},
  };
  return cases;
}

class SameListTable : public CliPackDirTest, public testing::WithParamInterface<SameListCase> {};

TEST_P(SameListTable, PackDirAloneAndToZelvoWriteTheSameFolder) {
  const SameListCase& row = GetParam();
  Put(row.files);
  const Run alone = Cli("--pack-dir D1 " + row.input);
  ASSERT_EQ(alone.status, 0) << alone.err;
  const Run zelvo = Cli("--to zelvo --pack-dir D2 " + row.input);
  ASSERT_EQ(zelvo.status, 0) << zelvo.err;
  EXPECT_EQ(Names("D1"), row.written);
  EXPECT_EQ(Files("D1"), Files("D2"));  // the list byte for byte, and every picture
  EXPECT_EQ(alone.err, zelvo.err);
  EXPECT_FALSE(ReadBytes(dir_ / "D1" / "emotki.lst").empty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, SameListTable, testing::ValuesIn(SameListCases()),
                         [](const testing::TestParamInfo<SameListCase>& info) {
                           return info.param.name;
                         });

// ---------------------------------------------------------------------------------------------
// Written folders read back as what they are.

// A pack with what renaming has to deal with: names that clash, a device name, names in Polish,
// a trailing dot, texts of several words, and pictures named like other formats' definition
// files (which must not make the written folder read as a pack of another format).
std::map<std::string, std::string> RoundTripPack() {
  return {{"in/theme",
           "Name=Pr\xC3\xB3"
           "ba\n[default]\n"
           "a/Smile.gif :) :-) ~~\n"
           "b/smile.gif :D\n"
           "con.gif :c\n"
           "j\xC4\x99zyk.gif :j \xC4\x85\xC4\x99\n"
           "x.gif. :x\n"
           "sub/Emoticons.plist :p\n"
           "sub/EMOTKI.LST :l\n"
           "sub/emotki.txt :t\n"
           "sub/icondef.xml :i\n"
           "sub/theme :h\n"
           "sub/emoticons.xml :k\n"},
          {"in/a/Smile.gif", Gif("1")},
          {"in/b/smile.gif", Gif("2")},
          {"in/con.gif", Gif("3")},
          {"in/j\xC4\x99zyk.gif", Gif("4")},
          {"in/x.gif.", Gif("5")},
          {"in/sub/Emoticons.plist", Gif("6")},
          {"in/sub/EMOTKI.LST", Gif("7")},
          {"in/sub/emotki.txt", Gif("8")},
          {"in/sub/icondef.xml", Gif("9")},
          {"in/sub/theme", Gif("10")},
          {"in/sub/emoticons.xml", Gif("11")}};
}

TEST_F(CliPackDirTest, AWrittenFolderReadsBackToTheSameList) {
  Put(RoundTripPack());
  const Run first = Cli("--pack-dir A in");
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(Names("A").size(), 12u) << first.err;  // the list and every picture
  const Run again = Cli("--pack-dir B A");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Files("B"), Files("A"));
  EXPECT_EQ(again.err.find("written as"), std::string::npos) << again.err;
}

TEST_F(CliPackDirTest, AWrittenDefinitionListReadsBackToTheSameRecords) {
  Put(RoundTripPack());
  const Run definitions = Cli("--to definitions --pack-dir A in");
  ASSERT_EQ(definitions.status, 0) << definitions.err;
  EXPECT_TRUE(fs::exists(dir_ / "A" / "emotki.txt"));
  const Run again = Cli("--pack-dir B A");
  ASSERT_EQ(again.status, 0) << again.err;
  const Run direct = Cli("--pack-dir A2 in");
  ASSERT_EQ(direct.status, 0) << direct.err;
  EXPECT_EQ(Files("B"), Files("A2"));
}

TEST_F(CliPackDirTest, AFolderWithOneListBesidePicturesIsTheMessengersList) {
  const std::string list =
      "-1\r\n:)\r\nu\x9Cmiech.gif\r\n-1\r\n:-)\r\nu\x9Cmiech.gif\r\n-1\r\n;)\r\noczko.gif\r\n";
  Put({{"mine/moje.lst", list},
       {"mine/u\xC5\x9Bmiech.gif", Gif("1")},
       {"mine/oczko.gif", Gif("2")},
       {"mine/extra.gif", Gif("3")}});  // not on the list: not in the pack
  const Run run = Cli("--pack-dir B mine");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir_ / "B" / "emotki.lst"), list);
  EXPECT_EQ(Names("B"),
            (std::vector<std::string>{"emotki.lst", "oczko.gif", "u\xC5\x9Bmiech.gif"}));
  EXPECT_EQ(ReadBytes(dir_ / "B" / "u\xC5\x9Bmiech.gif"), Gif("1"));

  // A .lst file that holds no records is no list: the folder is a folder of pictures.
  Put({{"other/notes.lst", "buy milk\r\n"}, {"other/smile.gif", Gif()}});
  const Run folder = Cli("--pack-dir C other");
  ASSERT_EQ(folder.status, 0) << folder.err;
  EXPECT_EQ(ReadBytes(dir_ / "C" / "emotki.lst"), "-1\r\n:smile:\r\nsmile.gif\r\n");
}

// ---------------------------------------------------------------------------------------------
// Every name written is safe on Windows and in the code page, whatever the pack calls it.

std::vector<std::string> HostileNames() {
  return {"con.gif",
          "Lpt1.tar.gz",
          "aux .gif",
          "COM\xC2\xB9.png",
          "NUL",
          "x.gif.",
          "y.gif ",
          "z.gif. . ",
          "q?.gif",
          "l<g>.gif",
          "qu\"o.gif",
          "p|.gif",
          "st*r.gif",
          "b\\s.gif",
          "a:b.gif",
          ".hidden.gif",
          "...",
          "ctl\x01.gif",
          "esc\x1B[2J.gif",
          "\xF0\x9F\x98\x80.gif",
          "\xEF\xBF\xBE.gif",
          std::string(200, 'a') + ".gif",
          [] {
            std::string polish;
            for (int i = 0; i < 100; ++i) polish += "\xC4\x85";
            return polish + ".gif";
          }(),
          [] {
            std::string emoji;
            for (int i = 0; i < 30; ++i) emoji += "\xF0\x9F\x98\x80";
            return emoji + ".png";
          }(),
          "x." + std::string(20, 'e'),
          "\xC3\xA9.gif",   // é composed
          "e\xCC\x81.gif",  // é decomposed: the same file on a Mac
          "\xC4\xB1.gif",   // dotless ı, the same file as "i.gif" on Windows
          "I.GIF",
          "Ma\xC3\x9F.gif",     // ß
          "w\xC3\xB3z,2.gif"};  // a comma, which the lists cannot hold
}

class HostileNamesTest : public CliPackDirTest {
 protected:
  /// A Pidgin theme naming every hostile name, with a text each, in a .tar.gz.
  void PutTheme() const {
    std::vector<Entry> entries;
    std::string theme = "[default]\n";
    int number = 0;
    for (const std::string& name : HostileNames()) {
      theme += ThemeWord(name) + " :" + std::to_string(++number) + "\n";
      entries.push_back({"Demo/" + name, Gif(std::to_string(number))});
    }
    entries.push_back({"Demo/theme", theme});
    WriteBytes(dir_ / "hostile.tar.gz", MakeArchive(entries, "tar.gz"));
  }

  /// Every name of `names` safe on Windows, none the same file as another by ASCII case.
  static void ExpectSafe(const std::vector<std::string>& names, const std::string& where) {
    std::set<std::string> folded;
    for (const std::string& name : names) {
      EXPECT_EQ(WindowsTrouble(name), "") << where << ": \"" << name << "\"";
      std::string lower = name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_TRUE(folded.insert(lower).second) << where << ": \"" << name << "\" twice";
    }
  }

  /// What the pack names is shown on the terminal, never sent to it as control characters.
  static void ExpectNoControlCharacters(const std::string& messages) {
    for (const char c : messages) {
      EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20)
          << "control character " << static_cast<int>(c) << " in: " << messages;
    }
  }

  /// The pictures `named` by a list are the folder's pictures, each named in Windows-1250 as
  /// its UTF-8 file name converts.
  void ExpectListNamesFiles(const std::string& folder, const std::string& list,
                            const std::vector<std::string>& named) const {
    std::set<std::string> expected;
    for (const std::string& name : Names(folder)) {
      if (name == list) continue;
      const std::optional<std::string> cp1250 = Iconv("WINDOWS-1250", "UTF-8", name);
      EXPECT_TRUE(cp1250) << folder << ": \"" << name << "\" is no Windows-1250 text";
      if (cp1250) expected.insert(*cp1250);
    }
    EXPECT_EQ(std::set<std::string>(named.begin(), named.end()), expected) << folder;
  }
};

TEST_F(HostileNamesTest, EveryFolderAndArchiveWrittenHasSafeNames) {
  PutTheme();
  for (const char* format :
       {"zelvo", "definitions", "pidgin", "adium", "xmpp", "kde", "miranda", "phpbb"}) {
    SCOPED_TRACE(format);
    const std::string folder = std::string("out-") + format;
    const Run run =
        Cli(std::string("--to ") + format + " --pack-dir " + folder + " hostile.tar.gz");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> names = Names(folder);
    EXPECT_GE(names.size(), 20u);
    ExpectSafe(names, folder);
    ExpectNoControlCharacters(run.err);
  }
  ExpectListNamesFiles("out-zelvo", "emotki.lst",
                       ListedPictures(ReadBytes(dir_ / "out-zelvo" / "emotki.lst")));
  ExpectListNamesFiles("out-definitions", "emotki.txt",
                       DefinedPictures(ReadBytes(dir_ / "out-definitions" / "emotki.txt")));
  // Names a case-insensitive or normalising file system would make one are kept apart; the
  // lists hold composed names only.
  const std::map<std::string, std::vector<std::string>> apart = {
      {"out-zelvo", {"\xC3\xA9.gif", "\xC3\xA9-2.gif", "I.GIF"}},
      {"out-pidgin", {"\xC3\xA9.gif", "e\xCC\x81-2.gif", "\xC4\xB1.gif", "I-2.GIF"}}};
  for (const auto& [folder, names] : apart) {
    const std::vector<std::string> written = Names(folder);
    for (const std::string& name : names) {
      EXPECT_NE(std::find(written.begin(), written.end(), name), written.end())
          << folder << ": " << name;
    }
  }

  for (const char* archive : {"out.tar.gz", "out.zip"}) {
    SCOPED_TRACE(archive);
    const Run run = Cli(std::string("--to pidgin -o ") + archive + " hostile.tar.gz");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> names;
    for (const auto& [path, bytes] : ArchiveEntries(ReadBytes(dir_ / archive))) {
      const std::size_t slash = path.find('/');
      EXPECT_EQ(WindowsTrouble(path.substr(0, slash)), "") << path;
      ASSERT_NE(slash, std::string::npos) << path;
      names.push_back(path.substr(slash + 1));
    }
    EXPECT_GE(names.size(), 20u);
    ExpectSafe(names, archive);
  }
}

// A bare folder of pictures: the names themselves give the texts, which the terminal is shown.
TEST_F(HostileNamesTest, APackOfBareHostileNamesIsNamedSafely) {
  std::vector<Entry> entries;
  for (const std::string& name : HostileNames()) entries.push_back({name, Gif(name)});
  entries.push_back({"bad\xFF.gif", Gif("bad")});
  entries.push_back({"\xC0\xAF.gif", Gif("overlong")});
  WriteBytes(dir_ / "bare.zip", MakeArchive(entries, "zip"));
  const Run run = Cli("--pack-dir out bare.zip");
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectSafe(Names("out"), "out");
  ExpectListNamesFiles("out", "emotki.lst", ListedPictures(ReadBytes(dir_ / "out" / "emotki.lst")));
  // A picture's name that Windows-1250 cannot hold is told as the pack has it.
  EXPECT_NE(
      run.err.find("bare.zip/COM\xC2\xB9.png: image file \"COM\xC2\xB9.png\" is a GIF picture"),
      std::string::npos)
      << run.err;
  ExpectNoControlCharacters(run.err);
}

// ---------------------------------------------------------------------------------------------
// A run ended by a file size limit or a signal leaves nothing under the folder's name.

/// The hidden folders a new folder `name` is written in while it is not complete.
std::vector<fs::path> HiddenFolders(const fs::path& parent, const std::string& name) {
  std::vector<fs::path> hidden;
  std::error_code error;
  for (fs::directory_iterator entry(parent, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().filename().string().rfind("." + name + ".part-", 0) == 0) {
      hidden.push_back(entry->path());
    }
  }
  return hidden;
}

struct LimitCase {
  const char* name;
  std::string to;            ///< "--to FORMAT", or empty
  std::size_t pictures;      ///< how many
  std::size_t picture_size;  ///< bytes of each after the first, which is small
  int limit_kib;             ///< ulimit -f, in bash's KiB
  bool empty_folder_there;   ///< an empty folder is where the new one goes
};

class LimitTable : public CliPackDirTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTable, AFileSizeLimitLeavesNothingBehind) {
  const LimitCase& row = GetParam();
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < row.pictures; ++i) {
    Entry picture{"p" + std::to_string(i) + ".gif", Gif(std::to_string(i))};
    // Big ones are zeros, which take little room in the archive; they are copied all the same.
    if (i > 0) picture.zeros = row.picture_size;
    entries.push_back(picture);
  }
  WriteBytes(dir_ / "pack.zip", MakeArchive(entries, "zip"));
  if (row.empty_folder_there) fs::create_directory(dir_ / "out");
  const ShellResult run = RunShell("bash -c " +
                                   ShellQuoted("ulimit -f " + std::to_string(row.limit_kib) +
                                               "; exec timeout -k 5 120 \"$0\" " + row.to +
                                               " --pack-dir out pack.zip") +
                                   " {cli} > /dev/null");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("Cannot write file \"out/"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(": File too large.\n"), std::string::npos) << run.err;
  EXPECT_TRUE(HiddenFolders(dir_, "out").empty());
  if (row.empty_folder_there) {
    EXPECT_EQ(FolderListing(), (std::vector<std::string>{"out", "pack.zip"}));
    EXPECT_TRUE(fs::is_empty(dir_ / "out"));
  } else {
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"pack.zip"});
  }
  // Nothing left stands in the way of a run without the limit.
  const Run unlimited = Cli(row.to + " --pack-dir out pack.zip");
  EXPECT_EQ(unlimited.status, 0) << unlimited.err;
  EXPECT_EQ(Names("out").size(), row.pictures + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LimitTable,
    testing::Values(
        // The third picture is over the limit: two are in the hidden folder when it fails.
        LimitCase{"big_pictures", "", 4, 600 * 1024, 512, false},
        LimitCase{"big_pictures_into_an_empty_folder", "", 4, 600 * 1024, 512, true},
        LimitCase{"big_pictures_as_kde", "--to kde", 4, 600 * 1024, 512, false},
        // The list itself, written first, is over the limit.
        LimitCase{"many_pictures", "", 600, 0, 8, false},
        LimitCase{"many_pictures_as_definitions", "--to definitions", 600, 0, 8, false}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// The signal comes once the hidden folder holds many files: the run is midway through the
// writing, and removing them takes a while. It comes again and again until the run ends, as from
// an impatient user (and `timeout` hands each on twice: to the run and to its process group): a
// second signal must not cut the removal short.
class SignalTable : public CliPackDirTest, public testing::WithParamInterface<int> {
 protected:
  /// How many files the hidden folder holds; 0 while there is none.
  std::size_t HiddenFiles() const {
    const std::vector<fs::path> hidden = HiddenFolders(dir_, "out");
    if (hidden.empty()) return 0;
    std::size_t files = 0;
    std::error_code error;
    for (fs::directory_iterator entry(hidden.front(), error), end; !error && entry != end;
         entry.increment(error)) {
      ++files;
    }
    return files;
  }

  /// Starts emoconv-cli writing `pack` into the folder "out", bounded in time and size.
  pid_t Start(const std::string& pack) const {
    const std::string command =
        "ulimit -f 262144; exec timeout -k 5 300 \"$0\" --pack-dir out " + pack;
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
      // A shell runs background commands with SIGINT ignored; the run must get the signals.
      for (const int number : {SIGTERM, SIGINT, SIGHUP}) ::signal(number, SIG_DFL);
      if (::chdir(dir_.c_str()) == 0) {
        ::execl("/bin/bash", "bash", "-c", command.c_str(), EMOCONV_CLI_PATH, nullptr);
      }
      ::_exit(127);
    }
    return pid;
  }
};

TEST_P(SignalTable, ASignalMidwayLeavesNothingBehind) {
  const int signal_number = GetParam();
  constexpr std::size_t kPictures = 3000;
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < kPictures; ++i) {
    entries.push_back({"p" + std::to_string(i) + ".gif", Gif(std::to_string(i))});
  }
  WriteBytes(dir_ / "pack.tar.gz", MakeArchive(entries, "tar.gz"));

  // Where the writing is fast (a file system in memory), the run may finish before the signal
  // comes: it is tried again, and a finished run must have left the whole folder.
  int ended_midway = 0;
  for (int attempt = 0; attempt < 5 && ended_midway == 0; ++attempt) {
    const pid_t pid = Start("pack.tar.gz");
    ASSERT_GT(pid, 0);
    int status = 0;
    pid_t ended = 0;
    bool midway = false;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < give_up) {
      if (HiddenFiles() >= 300) {
        midway = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // To timeout's process group: timeout and the run.
    while (ended == 0) {
      if (::kill(-pid, signal_number) != 0) ::kill(pid, signal_number);
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      ended = ::waitpid(pid, &status, WNOHANG);
    }
    ASSERT_EQ(ended, pid);
    const bool by_signal = (WIFSIGNALED(status) && WTERMSIG(status) == signal_number) ||
                           (WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal_number);
    EXPECT_TRUE(HiddenFolders(dir_, "out").empty()) << "attempt " << attempt;
    if (midway && by_signal) {
      ++ended_midway;
      EXPECT_EQ(FolderListing(), std::vector<std::string>{"pack.tar.gz"});
    } else {
      // Finished before the signal came: the whole folder, and nothing else.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      EXPECT_EQ(Names("out").size(), kPictures + 1);
      fs::remove_all(dir_ / "out");
    }
  }
  EXPECT_EQ(ended_midway, 1) << "no run was ended while it wrote";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTable, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// ---------------------------------------------------------------------------------------------
// A damaged picture whose header is whole: named damaged by the check, written with its size.

TEST_F(CliPackDirTest, ADamagedPictureReachesAPhpbbPackWithItsSizeAndIsNamed) {
  const std::string gif = emoconv::samples::GifPicture(32, 24);
  Put({{"p/theme", "[default]\nok.gif :)\ncut.gif :c\n"},
       {"p/ok.gif", Gif()},
       {"p/cut.gif", gif.substr(0, gif.size() - 20)}});
  const Run run = Cli("--to phpbb --pack-dir out p");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("\"cut.gif\""), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("damaged"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("left out"), std::string::npos) << run.err;
  std::string pak;
  for (const auto& [name, bytes] : Files("out")) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".pak") pak = bytes;
  }
  EXPECT_NE(pak.find("'cut.gif', '32', '24', "), std::string::npos) << pak;
  EXPECT_NE(pak.find("'ok.gif', '1', '1', "), std::string::npos) << pak;
}

// ---------------------------------------------------------------------------------------------
// One bad picture leaves out its own emoticon, on every way of writing.

struct BadPictureCase {
  const char* name;
  std::string args;
  std::string output;  ///< the folder or archive written
};

class BadPictureTable : public CliPackDirTest,
                        public testing::WithParamInterface<BadPictureCase> {};

TEST_P(BadPictureTable, EachBadPictureIsOneEmoticonLeftOutAndNamed) {
  const BadPictureCase& row = GetParam();
  const std::string secret = Gif("SECRET");
  Put({{"secret.gif", secret},
       {"p/ok.gif", Gif("1")},
       {"p/ok2.gif", Gif("2")},
       {"p/theme",
        "[default]\nok.gif :)\nlink.gif :l\nbig.gif :b\nzero.gif :z\nfifo.gif :f\nok2.gif :2\n"}});
  fs::create_symlink("../secret.gif", dir_ / "p" / "link.gif");
  fs::create_symlink("/dev/zero", dir_ / "p" / "zero.gif");
  ASSERT_EQ(::mkfifo((dir_ / "p" / "fifo.gif").c_str(), 0600), 0);
  // 17 MiB that take no room: sparse.
  WriteBytes(dir_ / "p" / "big.gif", Gif());
  fs::resize_file(dir_ / "p" / "big.gif", 17 << 20);

  // 8 MiB at the most: a copy of the big picture would fail the run.
  const ShellResult run =
      RunShell("ulimit -f 16384 && timeout -k 5 120 {cli} " + row.args + " p > /dev/null");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* bad : {"link.gif", "big.gif", "zero.gif", "fifo.gif"}) {
    bool named = false;
    for (std::size_t at = 0, end; (end = run.err.find('\n', at)) != std::string::npos;
         at = end + 1) {
      const std::string line = run.err.substr(at, end - at);
      named |= line.find(std::string("\"") + bad + "\"") != std::string::npos &&
               line.find("left out") != std::string::npos;
    }
    EXPECT_TRUE(named) << bad << " in:\n" << run.err;
  }

  std::map<std::string, std::string> written;
  if (fs::is_directory(dir_ / row.output)) {
    written = Files(row.output);
  } else {
    for (const auto& [path, bytes] : ArchiveEntries(ReadBytes(dir_ / row.output))) {
      written[path.substr(path.find('/') + 1)] = bytes;
    }
  }
  ASSERT_EQ(written.size(), 3u) << run.err;
  EXPECT_EQ(written["ok.gif"], Gif("1"));
  EXPECT_EQ(written["ok2.gif"], Gif("2"));
  for (const auto& [name, bytes] : written) {
    EXPECT_EQ(bytes.find("SECRET"), std::string::npos) << name;
    for (const char* bad : {"link", "big", "zero", "fifo"}) {
      EXPECT_EQ(bytes.find(bad), std::string::npos) << name << " names " << bad;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, BadPictureTable,
    testing::Values(BadPictureCase{"messengers_list", "--pack-dir out", "out"},
                    BadPictureCase{"kde_folder", "--to kde --pack-dir out", "out"},
                    BadPictureCase{"pidgin_archive", "--to pidgin -o x.tar.gz", "x.tar.gz"}),
    [](const testing::TestParamInfo<BadPictureCase>& info) { return info.param.name; });

}  // namespace
