// SPDX-License-Identifier: MIT
// Prints what each class of hostile pack costs emoconv-cli at the real bounds: the time, the
// peak memory of the process (its own, measured apart from the others') and the bytes of
// messages it writes. Each should take at most 2 s and 256 MiB on the project's machine. A word
// given ("JSON") runs only the classes whose name holds it.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/one_core.h"
#include "tests/pack_fixtures.h"
#include "tests/sample_pictures.h"

namespace {

namespace fs = std::filesystem;
using emoconv::pack_test::BinaryPlist;
using emoconv::pack_test::Entry;
using emoconv::pack_test::kGif;
using emoconv::pack_test::MakeArchive;
using emoconv::pack_test::PlistObject;
using emoconv::pack_test::SharedArraysPlist;

const Entry kTheme{"theme", "[default]\nsmile.gif :)\n"};
const Entry kSmile{"smile.gif", kGif};

/// `zeros` bytes of zeros under a name that leads out of the pack: an entry left out.
Entry LeftOut(std::size_t zeros) {
  Entry entry{"../out.gif"};
  entry.zeros = zeros;
  return entry;
}

/// A pack of `count` entries named by `bytes` bytes each (besides a theme and its picture).
std::string LongNames(int count, std::size_t bytes) {
  std::vector<Entry> entries = {kTheme, kSmile};
  for (int i = 0; i < count; ++i) {
    entries.push_back({std::to_string(i) + std::string(bytes, 'n'), "x"});
  }
  return MakeArchive(entries, "tar.gz");
}

/// A pack of `count` emoticons, each with its own picture made by `picture`, named with
/// `extension`.
std::string ManyPictures(int count, const std::string& extension,
                         const std::function<std::string(int)>& picture) {
  std::string theme = "[default]\n";
  std::vector<Entry> entries;
  for (int i = 0; i < count; ++i) {
    const std::string name = "p" + std::to_string(i) + extension;
    theme += name + " :" + std::to_string(i) + "\n";
    entries.push_back({name, picture(i)});
  }
  entries.push_back({"theme", theme});
  return MakeArchive(entries, "tar.gz");
}

/// A picture of the largest size allowed that `make` makes, made once, `mark`ed by a comment
/// (GIF) or a byte after its end (PNG, JPEG), so that each mark gives other bytes.
std::function<std::string(int)> Marked(const std::function<std::string()>& make) {
  auto picture = std::make_shared<std::string>();
  return [make, picture](int mark) {
    if (picture->empty()) *picture = make();
    return *picture + std::to_string(mark);
  };
}

/// An Adium XML plist of one emoticon beside a dictionary of `keys` keys: the plist library's
/// XML reader looks each key up among those before it.
std::string KeysXml(int keys) {
  std::string xml =
      "<plist><dict><key>Emoticons</key><dict><key>smile.gif</key><dict><key>Equivalents</key>"
      "<array><string>:)</string></array></dict></dict>\n<key>x</key><dict>\n";
  for (int i = 0; i < keys; ++i) xml += "<key>" + std::to_string(i) + "</key><true/>\n";
  return xml + "</dict></dict></plist>\n";
}

/// An Adium binary plist holding `strings` strings besides its emoticon.
std::string BinaryAdiumOfStrings(std::uint32_t strings) {
  using Type = PlistObject::Type;
  std::vector<PlistObject> objects = {
      {Type::kDict, {1, 2, 3, 4}, {}},  // {Emoticons: {...}, x: [...]}
      {Type::kString, {}, "Emoticons"},   {Type::kString, {}, "x"},
      {Type::kDict, {5, 6}, {}},          {Type::kArray, {}, {}},
      {Type::kString, {}, "smile.gif"},   {Type::kDict, {7, 8}, {}},
      {Type::kString, {}, "Equivalents"}, {Type::kArray, {9}, {}},
      {Type::kString, {}, ":)"},
  };
  for (std::uint32_t i = 0; i < strings; ++i) {
    objects[4].refs.push_back(static_cast<std::uint32_t>(objects.size()));
    objects.push_back({Type::kString, {}, "s" + std::to_string(i)});
  }
  return BinaryPlist(objects);
}

/// An icondef.xml of `count` copies of `element`, within the definition file bound.
std::string IcondefOf(std::size_t count, const std::string& element) {
  std::string xml = "<icondef>";
  xml.reserve(count * element.size() + 32);
  for (std::size_t i = 0; i < count; ++i) xml += element;
  return xml + "</icondef>";
}

/// The room in a definition file of 16 MiB for what lies between <icondef> and </icondef>.
constexpr std::size_t kXmlRoom = (std::size_t{16} << 20) - 32;

/// A zip of Misskey's meta.json listing `count` emoji, every one of its one picture, with what
/// the server's export gives each: nine values an emoji.
std::string MisskeyZip(std::size_t count) {
  std::string meta = "{\"metaVersion\":2,\"emojis\":[";
  for (std::size_t i = 0; i < count; ++i) {
    meta += (i == 0 ? "\n" : ",\n");
    meta += "{\"fileName\":\"smile.gif\",\"downloaded\":true,\"emoji\":{\"name\":\"e" +
            std::to_string(i) + "\",\"category\":\"c\",\"aliases\":[\"a\"],\"license\":null}}";
  }
  return MakeArchive({{"meta.json", meta + "]}\n"}, kSmile}, "zip");
}

/// A zip of Pleroma's pack.json mapping `count` shortcodes to its one picture.
std::string PleromaZip(std::size_t count) {
  std::string pack = "{\"files\":{";
  for (std::size_t i = 0; i < count; ++i) {
    pack += (i == 0 ? "\n" : ",\n");
    pack += "\"e" + std::to_string(i) + "\":\"smile.gif\"";
  }
  return MakeArchive({{"pack.json", pack + "},\"pack\":{}}\n"}, kSmile}, "zip");
}

/// A meta.json of no emoji beside `value` repeated `count` times in a list: `count` times the
/// values of `value`, and three more.
std::string MetaBeside(const std::string& value, std::size_t count) {
  std::string json = "{\"emojis\":[],\"x\":[";
  json.reserve(json.size() + count * (value.size() + 1) + 4);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) json += ',';
    json += value;
  }
  return json + "]}\n";
}

/// Arrays nested `depth` deep.
std::string Nest(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct Class {
  const char* name;
  std::string file;  ///< a definition file inside a folder, the pack, or an archive
  std::function<std::string()> make;
};

struct Run {
  int status = -1;
  double seconds = 0;
  double cpu_seconds = 0;  ///< user and system: what the run costs apart from the machine's load
  long peak_kib = 0;
  std::uintmax_t messages = 0;
};

/// Runs emoconv-cli on `path`, its output to /dev/null and its messages to `messages`.
Run RunCli(const fs::path& path, const fs::path& messages) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open("/dev/null", O_WRONLY);
    const int err = ::open(messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
    ::execl(EMOCONV_CLI_PATH, "emoconv-cli", path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  Run run;
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.peak_kib = usage.ru_maxrss;
  run.messages = fs::file_size(messages);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  emoconv::bench::StayOnThisCore();
  const fs::path root = fs::temp_directory_path() / "emoconv-hostile-bench";
  fs::remove_all(root);
  fs::create_directories(root);
  std::vector<Class> classes = {
      {"a theme of one emoticon (the baseline)", "baseline/theme",
       [] { return std::string(kTheme.bytes); }},
      {"binary plist, arrays sharing references 32 deep", "set.zip",
       [] {
         return MakeArchive({{"Set/Emoticons.plist", SharedArraysPlist(32)}}, "zip");
       }},
      {"binary plist of 999,990 strings (the object bound)", "binary/Emoticons.plist",
       [] { return BinaryAdiumOfStrings(999'990); }},
      {"XML plist, 400,000 keys in one dictionary", "xml/Emoticons.plist",
       [] { return KeysXml(400'000); }},
      {"XML plist, 640,000 keys in one dictionary (past the bound)", "xml-past/Emoticons.plist",
       [] { return KeysXml(640'000); }},
      {"XML of 999,990 elements (the object bound)", "xmpp/icondef.xml",
       [] { return IcondefOf(999'990, "<a/>"); }},
      {"XML, 499,990 elements of one attribute, 16 MiB", "xml-attributes/icondef.xml",
       [] {
         return IcondefOf(499'990, "<a b='" + std::string(kXmlRoom / 499'990 - 9, 'x') + "'/>");
       }},
      {"XML, 999,990 elements of text, 16 MiB", "xml-texts/icondef.xml",
       [] {
         return IcondefOf(999'990, "<a>" + std::string(kXmlRoom / 999'990 - 7, 'x') + "</a>");
       }},
      {"XML, one attribute value of 16 MiB", "xml-value/icondef.xml",
       [] { return IcondefOf(1, "<a b='" + std::string(kXmlRoom - 16, 'x') + "'/>"); }},
      {"XML, 16 MiB of text in 250 nested elements", "xml-nested/icondef.xml",
       [] {
         const std::string text(kXmlRoom / 250 - 7, 'x');
         std::string xml = "<icondef>";
         for (int i = 0; i < 250; ++i) xml += "<a>" + text;
         for (int i = 0; i < 250; ++i) xml += "</a>";
         return xml + "</icondef>";
       }},
      {"XML, 16 MiB of character references", "xml-references/icondef.xml",
       [] {
         std::string references;
         while (references.size() + 5 <= kXmlRoom - 8) references += "&#65;";
         return IcondefOf(1, "<a>" + references + "</a>");
       }},
      {"zip of 16 MiB of XML, one element of 1.8 million attributes", "xml-attributes.zip",
       [] {
         std::string element = "<a";
         for (int i = 0; element.size() < kXmlRoom - 8; ++i) {
           element += " a" + std::to_string(i) + "=''";
         }
         return MakeArchive({{"Set/icondef.xml", IcondefOf(1, element + "/>")}}, "zip");
       }},
      {"XML, 999,990 elements of different names (past the name bound)", "xml-names/icondef.xml",
       [] {
         std::string xml = "<icondef>";
         for (int i = 0; i < 999'990; ++i) xml += "<e" + std::to_string(10'000'000 + i) + "/>";
         return xml + "</icondef>";
       }},
      {"XML, an attribute list of 500,000 defaults, 500,000 elements", "xml-defaults/icondef.xml",
       [] {
         std::string xml = "<!DOCTYPE icondef [<!ATTLIST a";
         for (int i = 0; i < 500'000; ++i) xml += " b" + std::to_string(i) + " CDATA ''";
         return xml + ">]>" + IcondefOf(500'000, "<a/>");
       }},
      {"tar.gz named .zip, an entry left out of 4 GiB", "left-out.zip",
       [] {
         return MakeArchive({kTheme, kSmile, LeftOut(std::size_t{4} << 30)}, "tar.gz");
       }},
      {"zip, an entry left out of 4 GiB", "left-out-zip.zip",
       [] {
         return MakeArchive({kTheme, kSmile, LeftOut(std::size_t{4} << 30)}, "zip");
       }},
      {"tar.bz2 named .zip, an entry left out of 256 MiB", "bzip2.zip",
       [] {
         return MakeArchive({kTheme, kSmile, LeftOut(std::size_t{256} << 20)}, "tar.bz2");
       }},
      {"tar.gz, 150 names of 100,000 bytes", "names.tgz", [] { return LongNames(150, 100'000); }},
      {"tar.gz, 300 names of 900,000 bytes", "huge-names.tgz",
       [] { return LongNames(300, 900'000); }},
      {"tar.gz, one interlaced 4096 x 4096 GIF under 1,000 names", "one-gif.tgz",
       [] {
         const std::string gif = emoconv::samples::PlainGifPicture(4096, 4096);
         return ManyPictures(1000, ".gif", [&](int) { return gif; });
       }},
      {"tar.gz, 1,000 different interlaced 4096 x 4096 GIFs", "gifs.tgz",
       [] {
         return ManyPictures(
             1000, ".gif", [](int i) { return emoconv::samples::PlainGifPicture(4096, 4096, i); });
       }},
      {"tar.gz, 40 different interlaced 4096 x 4096 PNGs", "pngs.tgz",
       [] {
         return ManyPictures(40, ".png",
                             Marked([] { return emoconv::samples::PngPicture(4096, 4096, true); }));
       }},
      {"tar.gz, 12 different progressive 4096 x 4096 JPEGs", "jpegs.tgz",
       [] {
         return ManyPictures(
             12, ".jpg", Marked([] { return emoconv::samples::JpegPicture(4096, 4096, true); }));
       }},
      {"JSON: zip, meta.json of 100,000 emoji (the entry bound)", "misskey.zip",
       [] { return MisskeyZip(100'000); }},
      {"JSON: zip, meta.json of 100,001 emoji (past the entry bound)", "misskey-past.zip",
       [] { return MisskeyZip(100'001); }},
      {"JSON: zip, pack.json of 100,000 files (the entry bound)", "pleroma.zip",
       [] { return PleromaZip(100'000); }},
      {"JSON: zip, pack.json of 100,001 files (past the entry bound)", "pleroma-past.zip",
       [] { return PleromaZip(100'001); }},
      {"JSON: meta.json of 999,999 values (the value bound)", "json-values/meta.json",
       [] { return MetaBeside("0", 999'996); }},
      {"JSON: meta.json of 1,000,001 values (past the value bound)", "json-values-past/meta.json",
       [] { return MetaBeside("0", 999'998); }},
      {"JSON: meta.json, 15,600 lists nested 64 deep (the depth bound)", "json-deep/meta.json",
       [] { return MetaBeside(Nest(63), 15'600); }},
      {"JSON: meta.json, lists nested 65 deep (past the depth bound)", "json-deep-past/meta.json",
       [] { return MetaBeside(Nest(64), 1); }},
      {"JSON: meta.json of 16 MiB, one string", "json-string/meta.json",
       [] { return MetaBeside("\"" + std::string((std::size_t{16} << 20) - 23, 'x') + "\"", 1); }},
      {"JSON: meta.json of 16 MiB and a byte (past the file bound)", "json-large/meta.json",
       [] { return MetaBeside("\"" + std::string((std::size_t{16} << 20) - 22, 'x') + "\"", 1); }},
  };
  // Only the classes whose name holds the word given, if one is ("JSON").
  if (argc > 1) {
    const std::string word = argv[1];
    classes.erase(std::remove_if(classes.begin(), classes.end(),
                                 [&word](const Class& hostile) {
                                   return std::string(hostile.name).find(word) == std::string::npos;
                                 }),
                  classes.end());
  }
  // The packs are made in a child of their own: a child starts with its parent's memory in its
  // peak, so the runs of emoconv-cli are started from a parent that never held them.
  const pid_t maker = ::fork();
  if (maker == 0) {
    for (const Class& hostile : classes) {
      const fs::path path = root / hostile.file;
      fs::create_directories(path.parent_path());
      std::ofstream(path, std::ios::binary) << hostile.make();
    }
    ::_exit(0);
  }
  int made = 0;
  if (maker < 0 || ::waitpid(maker, &made, 0) != maker || made != 0) return 1;

  std::printf("%-66s %4s %7s %7s %8s %8s %10s\n", "class", "exit", "seconds", "cpu s", "peak MiB",
              "messages", "pack bytes");
  for (const Class& hostile : classes) {
    const fs::path path = root / hostile.file;
    // A definition file is read as its folder, the pack.
    const fs::path pack = path.parent_path() == root ? path : path.parent_path();
    const fs::path messages = root / "messages.txt";
    const Run run = RunCli(pack, messages);
    std::printf("%-66s %4d %7.2f %7.2f %8.1f %8ju %10ju\n", hostile.name, run.status, run.seconds,
                run.cpu_seconds, static_cast<double>(run.peak_kib) / 1024, run.messages,
                fs::file_size(path));
    std::ifstream said(messages);
    std::string last;
    for (std::string line; std::getline(said, line);) last = line;
    std::printf("    %s\n", last.substr(0, 110).c_str());
    std::fflush(stdout);
  }
  fs::remove_all(root);
}
