// SPDX-License-Identifier: MIT
// Writes a pack of 10,000 emoticons (three texts each, a 16 x 16 GIF each) in every format and
// as the sheet, in memory and as a .zip, and prints how long each took.
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "packs/writers/html_sheet.h"
#include "packs/output/pack_archive.h"
#include "packs/pipeline/pack_export.h"
#include "packs/pipeline/pack_formats.h"

namespace {

using emoconv::ImageFile;

// Serves pictures from memory so that disk reads stay out of the timings. A path not in the map
// reads as kMissing, the size argument is ignored, and List always reports no files.
class MapFiles : public emoconv::PackFiles {
 public:
  std::map<std::string, std::string> files;
  std::vector<std::string> List() const override { return {}; }
  Read ReadFile(std::string_view path, std::size_t) const override {
    Read read;
    const auto found = files.find(std::string(path));
    if (found == files.end()) {
      read.result = Read::Result::kMissing;
    } else {
      read.bytes = found->second;
    }
    return read;
  }
};

// Reports every picture as a 16 × 16 GIF without decoding any bytes, so the timings hold no
// decoding.
class FixedSize : public emoconv::PictureBytesInspector {
 public:
  ImageFile Inspect(std::string_view) override {
    ImageFile file;
    file.format = "gif";
    file.width = 16;
    file.height = 16;
    return file;
  }
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  constexpr int kEmoticons = 10000;
  emoconv::Pack pack;
  pack.info.name = "Bench";
  MapFiles files;
  for (int i = 0; i < kEmoticons; ++i) {
    const std::string n = std::to_string(i);
    const std::string picture = "p" + n + ".gif";
    // Three texts per emoticon, two of them containing <, > and &.
    pack.emoticons.push_back({{":e" + n + ":", "<" + n + ">", "a b & " + n}, picture, {}, false});
    // A 10-byte header, 45 filler bytes, then the index, so no two pictures have the same bytes.
    files.files[picture] = std::string("GIF89a\x10\0\x10\0", 10) + std::string(45, 'x') + n;
  }
  FixedSize inspector;
  for (const emoconv::PackFormatEntry& entry : emoconv::PackFormats()) {
    // Formats with no writer are skipped.
    if (entry.writer == nullptr) continue;
    const std::string_view name = entry.name;
    const emoconv::PackFormat format = entry.format;
    emoconv::WriteSettings settings;
    settings.inspector = &inspector;
    auto start = std::chrono::steady_clock::now();
    const emoconv::WrittenPack written = emoconv::WriteFormat(pack, format, files, settings);
    const double write = SecondsSince(start);
    start = std::chrono::steady_clock::now();
    std::string zip, error;
    // Zipping is timed apart from writing. The archive's size is printed, but the call's result
    // and the error are not looked at.
    emoconv::MakeArchive(written.files, emoconv::ArchiveKind::kZip, 0, zip, error);
    const double archive = SecondsSince(start);
    std::printf("%-12s %6zu texts  write %.3f s  zip %.3f s (%zu bytes)\n",
                std::string(name).c_str(), written.texts, write, archive, zip.size());
  }
  const auto start = std::chrono::steady_clock::now();
  const std::string page = emoconv::HtmlSheet(pack, files, inspector, {});
  // The text count here is computed as 3 per emoticon, not reported by HtmlSheet.
  std::printf("%-12s %6d texts  write %.3f s  (%zu bytes)\n", "html", kEmoticons * 3,
              SecondsSince(start), page.size());
  return 0;
}
