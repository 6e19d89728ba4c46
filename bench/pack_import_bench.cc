// SPDX-License-Identifier: MIT
// Prints how long a pack of 10,000 emoticons (two texts each, 10,000 pictures) takes to open,
// read and check in each format, and what a zip bomb at the real bounds costs before it is
// refused: time and peak memory.
#include <archive.h>
#include <archive_entry.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/one_core.h"
#include "packs/check/pack_check.h"
#include "packs/pipeline/open_pack.h"
#include "packs/model/pack_text.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using emoconv::PackFormat;

// Every format's pack has this many emoticons: each has two texts and one picture file, e<i>.gif.
constexpr int kCount = 10000;

// The same 43 bytes are written under every picture name. The length is passed explicitly because
// the bytes contain zeros, which would end a C string early.
const std::string kGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
    "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
    "D\x01\x00;",
    43);

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Used for every name and text, so that emoticon 7 becomes e7.gif with the texts :e7: and :E7:.
std::string N(int i) { return std::to_string(i); }

/// The definition file of each format, naming e<i>.gif with the texts :e<i>: and :E<i>:.
std::string DefinitionFile(PackFormat format) {
  // Stays empty for the formats that main never passes in.
  std::string out;
  switch (format) {
    case PackFormat::kPidgin:
      out = "Name=Bench\nDescription=b\nAuthor=b\n[default]\n";
      // One line per emoticon in the [default] section, such as "e7.gif :e7: :E7:".
      for (int i = 0; i < kCount; ++i) out += "e" + N(i) + ".gif :e" + N(i) + ": :E" + N(i) + ":\n";
      break;
    case PackFormat::kAdium:
      out = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>Emoticons</key><dict>\n";
      for (int i = 0; i < kCount; ++i) {
        out += "<key>e" + N(i) + ".gif</key><dict><key>Equivalents</key><array><string>:e" + N(i) +
               ":</string><string>:E" + N(i) + ":</string></array></dict>\n";
      }
      out += "</dict></dict></plist>\n";
      break;
    case PackFormat::kXmpp:
      out = "<?xml version='1.0'?>\n<icondef><meta><name>Bench</name></meta>\n";
      for (int i = 0; i < kCount; ++i) {
        out += "<icon><text>:e" + N(i) + ":</text><text>:E" + N(i) +
               ":</text><object mime='image/gif'>e" + N(i) + ".gif</object></icon>\n";
      }
      out += "</icondef>\n";
      break;
    case PackFormat::kKde:
      out = "<?xml version='1.0'?>\n<messaging-emoticon-map>\n";
      for (int i = 0; i < kCount; ++i) {
        // Every other name without its extension, as such themes write them.
        out += "<emoticon file='e" + N(i) + (i % 2 == 0 ? ".gif" : "") + "'><string>:e" + N(i) +
               ":</string><string>:E" + N(i) + ":</string></emoticon>\n";
      }
      out += "</messaging-emoticon-map>\n";
      break;
    case PackFormat::kMiranda:
      out = "Name = \"Bench\"\r\n";
      for (int i = 0; i < kCount; ++i) {
        out += "Smiley = \"e" + N(i) + ".gif\", 0, \":e" + N(i) + ": :E" + N(i) + ":\", \"x\"\r\n";
      }
      break;
    case PackFormat::kPhpbb:
      for (int i = 0; i < kCount; ++i) {
        // Each text gets its own line naming the same picture, so this file has 20,000 lines for
        // 10,000 pictures. The two lines differ only in the fourth field and the text.
        out += "'e" + N(i) + ".gif', '1', '1', '1', 'x', ':e" + N(i) + ":',\n";
        out += "'e" + N(i) + ".gif', '1', '1', '0', 'x', ':E" + N(i) + ":',\n";
      }
      break;
    case PackFormat::kZelvo:
      for (int i = 0; i < kCount; ++i) {
        // Two records per emoticon, one per text, each of the form -1, text, picture, ended by
        // CRLF, as in the list the converter writes.
        out += "-1\r\n:e" + N(i) + ":\r\ne" + N(i) + ".gif\r\n-1\r\n:E" + N(i) + ":\r\ne" + N(i) +
               ".gif\r\n";
      }
      break;
    case PackFormat::kDefinitions:
      for (int i = 0; i < kCount; ++i) {
        // Both texts sit in one parenthesised group, followed by the picture name in quotes, one
        // CRLF line per emoticon.
        out += "(\":e" + N(i) + ":\",\":E" + N(i) + ":\"),\"e" + N(i) + ".gif\"\r\n";
      }
      break;
    case PackFormat::kFolder:  // the formats below are not timed here
    case PackFormat::kMastodon:
    case PackFormat::kMisskey:
    case PackFormat::kPleroma:
      break;
  }
  return out;
}

// The name under which main writes the definition file into the shared folder. Measure is then
// given that file's path rather than the folder's.
std::string FileName(PackFormat format) {
  switch (format) {
    case PackFormat::kPidgin:
      return "theme";
    case PackFormat::kAdium:
      return "Emoticons.plist";
    case PackFormat::kXmpp:
      return "icondef.xml";
    case PackFormat::kKde:
      return "emoticons.xml";
    case PackFormat::kMiranda:
      return "bench.msl";
    case PackFormat::kPhpbb:
      return "bench.pak";
    case PackFormat::kZelvo:
      return "emotki.lst";
    case PackFormat::kDefinitions:
      return "emotki.txt";
    case PackFormat::kFolder:  // the formats below are not timed here
    case PackFormat::kMastodon:
    case PackFormat::kMisskey:
    case PackFormat::kPleroma:
      return "";
  }
  // Reached only for a value outside the enumerators listed above.
  return "";
}

/// Opens, reads and checks the pack at `path`; prints the time and what came in.
void Measure(const std::string& label, const std::string& path) {
  const auto start = Clock::now();
  emoconv::PackFailure failure;
  // The clock started above covers opening, reading and checking. A refusal still prints the time
  // spent before it, with the failure kind as a number.
  const std::optional<emoconv::OpenedPack> opened = emoconv::OpenPack(path, std::nullopt, failure);
  if (!opened) {
    std::printf("%-12s %6.3f s  refused (failure %d)\n", label.c_str(),
                std::chrono::duration<double>(Clock::now() - start).count(),
                static_cast<int>(failure.kind));
    return;
  }
  const emoconv::PackReading reading = emoconv::ReadPack(*opened);
  const emoconv::CheckedPack checked = emoconv::CheckPack(reading, *opened->files, {});
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Texts kept are the summary's texts minus those it dropped.
  std::printf("%-12s %6.3f s  %zu emoticons, %zu texts kept, %zu findings\n", label.c_str(),
              seconds, checked.pack.emoticons.size(),
              checked.summary.texts - checked.summary.texts_dropped, checked.findings.size());
}

// Builds a gzip-compressed pax tar of every item in `from`, each held whole in memory, and stored
// under Bench/ so that the archive opens to one top folder.
void WriteArchive(const fs::path& from, const fs::path& to) {
  archive* writer = archive_write_new();
  archive_write_set_format_pax_restricted(writer);
  archive_write_add_filter_gzip(writer);
  archive_write_open_filename(writer, to.c_str());
  for (const auto& item : fs::directory_iterator(from)) {
    std::ifstream in(item.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, ("Bench/" + item.path().filename().string()).c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    // The size must be set before the header is written, because the tar header records it.
    archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
    archive_write_header(writer, entry);
    archive_write_data(writer, bytes.data(), bytes.size());
    archive_entry_free(entry);
  }
  archive_write_close(writer);
  archive_write_free(writer);
}

/// An archive of `entries` entries of `mib` MiB of zeros each.
void WriteBomb(const fs::path& to, int entries, int mib) {
  archive* writer = archive_write_new();
  archive_write_set_format_zip(writer);
  archive_write_open_filename(writer, to.c_str());
  const std::string zeros(1 << 20, '\0');
  for (int e = 0; e < entries; ++e) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, ("bomb" + N(e) + ".gif").c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    // Shifted as a 64-bit value: for 4096 MiB that is 4096 << 20 = 4,294,967,296 bytes, which an
    // int could not hold.
    archive_entry_set_size(entry, la_int64_t{mib} << 20);
    archive_write_header(writer, entry);
    for (int i = 0; i < mib; ++i) archive_write_data(writer, zeros.data(), zeros.size());
    archive_entry_free(entry);
  }
  archive_write_close(writer);
  archive_write_free(writer);
}

}  // namespace

int main() {
  emoconv::bench::StayOnThisCore();
  // Removed first so that files left by an earlier run cannot change what is measured.
  const fs::path root = fs::temp_directory_path() / "emoconv-pack-bench";
  fs::remove_all(root);
  std::printf(
      "A pack of %d emoticons, two texts and one picture each (pictures in the page "
      "cache):\n",
      kCount);
  // One folder of pictures serves every format: each definition file is named alone, so its
  // pictures are its folder's.
  const fs::path dir = root / "pack";
  fs::create_directories(dir);
  for (int i = 0; i < kCount; ++i) Write(dir / ("e" + N(i) + ".gif"), kGif);
  // Measured before any definition file is written, while the folder holds only pictures.
  Measure("folder", dir.string());
  for (const PackFormat format :
       {PackFormat::kPidgin, PackFormat::kAdium, PackFormat::kXmpp, PackFormat::kKde,
        PackFormat::kMiranda, PackFormat::kPhpbb, PackFormat::kZelvo, PackFormat::kDefinitions}) {
    // Each format's file is added to the same folder and stays there as the later formats are
    // timed.
    Write(dir / FileName(format), DefinitionFile(format));
    Measure(std::string(emoconv::PackFormatName(format)), (dir / FileName(format)).string());
  }
  // A folder of its own, holding the pictures and only the Pidgin theme written above, so that the
  // archive carries no other format's definition file.
  fs::create_directories(root / "theme");
  for (int i = 0; i < kCount; ++i)
    fs::copy_file(dir / ("e" + N(i) + ".gif"), root / "theme" / ("e" + N(i) + ".gif"));
  fs::copy_file(dir / "theme", root / "theme" / "theme");
  WriteArchive(root / "theme", root / "pidgin.tar.gz");
  Measure("pidgin.tgz", (root / "pidgin.tar.gz").string());

  // 1 entry × 4096 MiB = 4 GiB unpacked. The size printed below is the zip file's own size on
  // disk.
  WriteBomb(root / "bomb.zip", 1, 4096);
  std::printf("Zip bombs: one entry of 4 GiB of zeros (%ju bytes); 100 entries of 15 MiB each\n",
              static_cast<std::uintmax_t>(fs::file_size(root / "bomb.zip")));
  Measure("bomb.zip", (root / "bomb.zip").string());
  // 100 entries × 15 MiB = 1500 MiB unpacked in all.
  WriteBomb(root / "bombs.zip", 100, 15);
  Measure("bombs.zip", (root / "bombs.zip").string());
  // ru_maxrss is the peak for the whole process, on Linux in KiB, hence the division by 1024. It
  // covers building the packs as well as checking them.
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory of the whole benchmark: %ld MiB\n", usage.ru_maxrss / 1024);
  fs::remove_all(root);
}
