// SPDX-License-Identifier: MIT
// Prints how fast the check of a pack decodes its pictures: a Pidgin theme of 10,000 small
// pictures that differ in their bytes, shaped like real emoticon packs (each decoded once), the
// same theme with every picture the same (one decode, then the inspector's cache), and the
// worst single picture the bounds allow for each decoder. Each is opened, read and checked as
// emoconv-cli does, in a process of its own, so that its peak memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/one_core.h"
#include "conversion/finding.h"
#include "imaging/pack_pictures.h"
#include "imaging/picture_limits.h"
#include "packs/check/pack_check.h"
#include "packs/pipeline/open_pack.h"
#include "tests/pack_fixtures.h"
#include "tests/sample_pictures.h"

namespace {

namespace fs = std::filesystem;
using emoconv::pack_test::Entry;
using emoconv::pack_test::MakeArchive;
using emoconv::samples::PngLook;

constexpr int kPackSize = 10000;

/// Numbers drawn from a fixed seed, so that every run makes the same pack.
using Draw = std::minstd_rand;

int Below(Draw& draw, int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); }

/// The `index`th picture of a pack shaped like the real ones, under its name: 16–32 pixels a
/// side; 60 % GIF (a third of them animated, 2–8 frames; some interlaced), 30 % PNG (half with
/// alpha, a fifth interlaced), 5 % JPEG (half progressive), 5 % BMP. Each picture's seed makes
/// it differ from the others.
Entry RealPicture(int index, Draw& draw) {
  const int width = 16 + Below(draw, 17);
  const int height = Below(draw, 4) == 0 ? 16 + Below(draw, 17) : width;
  const auto seed = static_cast<unsigned>(index) + 1;
  const std::string name = "e" + std::to_string(index);
  const int kind = index % 20;
  if (kind < 12) {
    const int frames = kind % 3 == 0 ? 2 + Below(draw, 7) : 1;
    return {name + ".gif",
            emoconv::samples::GifPicture(width, height, frames, Below(draw, 5) == 0, seed)};
  }
  if (kind < 18) {
    PngLook look;
    look.alpha = kind % 2 == 0;
    look.interlaced = Below(draw, 5) == 0;
    look.seed = seed;
    return {name + ".png", emoconv::samples::PngPicture(width, height, look)};
  }
  if (kind == 18) {
    return {name + ".jpg", emoconv::samples::JpegPicture(width, height, index % 40 == 18, seed)};
  }
  return {name + ".bmp", emoconv::samples::BmpPicture(width, height, false, seed)};
}

/// A Pidgin theme naming each picture with two texts.
std::string ThemeOf(const std::vector<Entry>& pictures) {
  std::string theme = "Name=Bench\nDescription=b\nAuthor=b\n[default]\n";
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const std::string n = std::to_string(i);
    theme += pictures[i].path + " :e" + n + ": :E" + n + ":\n";
  }
  return theme;
}

void WriteFolder(const fs::path& folder, const std::vector<Entry>& files) {
  fs::create_directories(folder);
  for (const Entry& file : files) {
    std::ofstream(folder / file.path, std::ios::binary) << file.bytes;
  }
}

std::uintmax_t PictureBytes(const std::vector<Entry>& pictures) {
  std::uintmax_t bytes = 0;
  for (const Entry& picture : pictures) bytes += picture.bytes.size();
  return bytes;
}

/// A 8-bit run-length BMP of `width` × `height` drawn in runs of two pixels, each row ended by
/// its mark, the last by the picture's end.
std::string BmpOfShortRuns(int width, int height) {
  std::string row;
  for (int x = 0; x < width; x += 2) row += std::string("\2\1", 2);
  std::string runs;
  for (int y = 0; y < height; ++y) runs += row + (y + 1 < height ? std::string(2, '\0') : "");
  return emoconv::samples::Rle8BmpPicture(width, height, runs + std::string("\0\1", 2));
}

/// The worst pictures the bounds let through the check of a pack, each alone in a pack.
struct Worst {
  const char* name;
  const char* file;
  std::function<std::string()> make;
};

std::vector<Worst> WorstPictures() {
  using namespace emoconv::samples;
  const int side = static_cast<int>(emoconv::imaging::kLargestSquareSide);
  // 10,000 frames share the pixels of four of the largest: 81 × 81 each.
  const int small_frame = 81;
  // The pack's budget of pixels pays for 100 scans over 1158 × 1158.
  const int scans_side = 1158;
  PngLook interlaced;
  interlaced.interlaced = true;
  PngLook deepest = interlaced;
  deepest.alpha = true;
  deepest.sixteen_bits = true;
  // One colour, Paeth on every row: the smallest file and the slowest rows to inflate and undo.
  PngLook slowest = deepest;
  slowest.blank = true;
  slowest.paeth = true;
  return {
      {"GIF 4096 x 4096, 4 frames", "frames.gif", [=] { return GifPicture(side, side, 4); }},
      {"GIF the same, blank", "blank.gif", [=] { return PlainGifPicture(side, side, 0, 4); }},
      {"GIF 81 x 81, 10,000 frames", "many.gif",
       [=] { return GifPicture(small_frame, small_frame, 10000); }},
      {"PNG 4096 x 4096 interlaced, RGB 8 bits", "rgb.png",
       [=] { return PngPicture(side, side, interlaced); }},
      {"PNG 4096 x 4096 interlaced, RGBA 16 bits", "rgba16.png",
       [=] { return PngPicture(side, side, deepest); }},
      {"PNG the same, blank, Paeth on every row", "paeth.png",
       [=] { return PngPicture(side, side, slowest); }},
      {"JPEG 4096 x 4096 baseline", "baseline.jpg", [=] { return JpegPicture(side, side); }},
      {"JPEG 4096 x 4096 progressive, 8 scans", "scans8.jpg",
       [=] { return JpegPictureOfScans(side, side, 8); }},
      {"JPEG 1158 x 1158 progressive, 100 scans", "scans100.jpg",
       [=] { return JpegPictureOfScans(scans_side, scans_side, 100); }},
      {"JPEG 4096 x 4096 progressive, 10 scans", "scans10.jpg",
       [=] { return JpegPicture(side, side, true); }},
      // The largest square of 24 bits, and the most rows of short runs, within the file's bound.
      {"BMP 2364 x 2364, 24 bits", "rgb.bmp", [] { return BmpPicture(2364, 2364); }},
      {"BMP 4096 x 4090, RLE8 runs of 2 pixels", "runs.bmp",
       [=] { return BmpOfShortRuns(side, 4090); }},
  };
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double CpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// What the check of one pack cost, best of its runs, and what it found.
struct Timing {
  double seconds = 0;
  double cpu_seconds = 0;
  double slowest = 0;
  std::size_t pictures = 0;
  std::size_t problems = 0;
  int first_problem = -1;  ///< the `FindingKind` of the first picture found wrong
  long peak_kib = 0;
};

/// Opens, reads and checks the pack at `path` `runs` times, each with a new inspector (so each
/// picture is decoded once a run), or without one when `decode` is false.
Timing TimeCheck(const std::string& path, bool decode, int runs) {
  Timing best;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = CpuSeconds();
    emoconv::PackFailure failure;
    const std::optional<emoconv::OpenedPack> opened = emoconv::OpenPack(path, {}, failure);
    if (!opened) return best;
    const emoconv::PackReading reading = emoconv::ReadPack(*opened);
    emoconv::imaging::PackPictureInspector inspector;
    emoconv::PackCheckOptions options;
    options.inspector = decode ? &inspector : nullptr;
    const emoconv::CheckedPack checked = emoconv::CheckPack(reading, *opened->files, options);
    const double seconds = Seconds(start);
    const double cpu_seconds = CpuSeconds() - cpu_start;
    if (run == 0 || seconds < best.seconds) best.seconds = seconds;
    if (run == 0 || cpu_seconds < best.cpu_seconds) best.cpu_seconds = cpu_seconds;
    best.slowest = std::max(best.slowest, seconds);
    best.pictures = checked.summary.pictures;
    best.problems = 0;
    for (const emoconv::PackFinding& finding : checked.findings) {
      if (finding.kind != emoconv::PackFindingKind::kPictureProblem) continue;
      if (best.problems++ == 0) best.first_problem = finding.problem;
    }
  }
  return best;
}

/// `TimeCheck` in a child process, with the child's peak memory: the parent never holds the
/// pictures, so the child's peak is the check's own.
Timing TimeCheckApart(const fs::path& path, bool decode, int runs) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return {};
  std::fflush(stdout);  // else the child would print what the parent has not yet
  const pid_t child = ::fork();
  if (child == 0) {
    const Timing timing = TimeCheck(path.string(), decode, runs);
    const bool sent = ::write(pipe_ends[1], &timing, sizeof timing) == sizeof timing;
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipe_ends[1]);
  Timing timing;
  const bool received = ::read(pipe_ends[0], &timing, sizeof timing) == sizeof timing;
  ::close(pipe_ends[0]);
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !received) return {};
  timing.peak_kib = usage.ru_maxrss;
  return timing;
}

/// Makes the files in a child of their own, which holds every picture while the parent holds
/// none; false when it failed.
bool MakeApart(const std::function<void()>& make) {
  std::fflush(stdout);
  const pid_t maker = ::fork();
  if (maker == 0) {
    make();
    ::_exit(0);
  }
  int status = 0;
  return maker > 0 && ::waitpid(maker, &status, 0) == maker && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

std::uintmax_t BytesUnder(const fs::path& folder, const std::string& except) {
  std::uintmax_t bytes = 0;
  for (const auto& item : fs::directory_iterator(folder)) {
    if (item.path().filename() != except) bytes += item.file_size();
  }
  return bytes;
}

/// What the check found wrong with a worst picture, if anything.
const char* ProblemName(const Timing& timing) {
  if (timing.problems == 0) return "none";
  switch (static_cast<emoconv::FindingKind>(timing.first_problem)) {
    case emoconv::FindingKind::kDamagedPicture:
      return "damaged";
    case emoconv::FindingKind::kPictureTooLarge:
      return "too large";
    case emoconv::FindingKind::kPictureNotChecked:
      return "not checked";
    default:
      return "other";
  }
}

void PrintPackRow(const char* label, const Timing& timing, std::uintmax_t bytes) {
  if (timing.pictures == 0) {
    std::printf("%-44s the pack could not be opened\n", label);
    return;
  }
  const double mb = static_cast<double>(bytes) / 1e6;
  std::printf("%-44s %7.3f %7.3f %7.3f %9.0f %7.1f %6.1f %6zu %4zu\n", label, timing.seconds,
              timing.slowest, timing.cpu_seconds,
              static_cast<double>(timing.pictures) / timing.seconds, mb / timing.seconds,
              static_cast<double>(timing.peak_kib) / 1024, timing.pictures, timing.problems);
}

/// Prints how fast the inspector of a pack decodes the pictures of each format of the pack,
/// held in memory, best of `runs`: the decoders' part of the check alone.
void TimeDecodingByFormat(int runs) {
  Draw draw(1);
  std::vector<Entry> pictures;
  for (int i = 0; i < kPackSize; ++i) pictures.push_back(RealPicture(i, draw));
  std::printf(
      "\nThe same pictures held in memory, decoded alone, best of %d runs\n"
      "%-44s %7s %7s %9s %7s %4s\n",
      runs, "pictures", "count", "best s", "pict/s", "MB/s", "prob");
  for (const std::string format : {"", ".gif", ".png", ".jpg", ".bmp"}) {
    std::vector<const Entry*> chosen;
    for (const Entry& picture : pictures) {
      if (picture.path.size() >= format.size() &&
          picture.path.compare(picture.path.size() - format.size(), format.size(), format) == 0) {
        chosen.push_back(&picture);
      }
    }
    double best = 0;
    std::uintmax_t bytes = 0;
    std::size_t not_whole = 0;
    for (int run = 0; run < runs; ++run) {
      emoconv::imaging::PackPictureInspector inspector;
      bytes = 0;
      not_whole = 0;
      const auto start = std::chrono::steady_clock::now();
      for (const Entry* picture : chosen) {
        if (inspector.Inspect(picture->bytes).state != emoconv::ImageFile::State::kPicture) {
          ++not_whole;
        }
        bytes += picture->bytes.size();
      }
      const double seconds = Seconds(start);
      if (run == 0 || seconds < best) best = seconds;
    }
    std::printf("%-44s %7zu %7.3f %9.0f %7.1f %4zu\n", format.empty() ? "all" : format.c_str() + 1,
                chosen.size(), best, static_cast<double>(chosen.size()) / best,
                static_cast<double>(bytes) / 1e6 / best, not_whole);
  }
  std::fflush(stdout);
}

/// Times the check of a pack of different pictures, from a folder and from an archive, and of a
/// pack of one picture under every name.
bool MeasurePacks(const fs::path& root) {
  const fs::path real = root / "real";
  const fs::path same = root / "same";
  const bool made = MakeApart([&] {
    Draw draw(1);
    std::vector<Entry> pictures;
    for (int i = 0; i < kPackSize; ++i) pictures.push_back(RealPicture(i, draw));
    std::vector<std::string> different;
    for (const Entry& picture : pictures) different.push_back(picture.bytes);
    std::sort(different.begin(), different.end());
    const auto distinct = static_cast<std::size_t>(std::unique(different.begin(), different.end()) -
                                                   different.begin());
    std::printf("%d pictures, %zu of them different, %.2f MB, %.0f bytes on average\n", kPackSize,
                distinct, static_cast<double>(PictureBytes(pictures)) / 1e6,
                static_cast<double>(PictureBytes(pictures)) / kPackSize);
    WriteFolder(real, pictures);
    pictures.push_back({"theme", ThemeOf(pictures)});
    std::ofstream(real / "theme", std::ios::binary) << pictures.back().bytes;
    std::ofstream(root / "real.tar.gz", std::ios::binary) << MakeArchive(pictures, "tar.gz");
    // The same pack with one picture, a GIF of 24 × 24 in three frames, under every name.
    const std::string one = emoconv::samples::GifPicture(24, 24, 3, false, 1);
    std::vector<Entry> copies;
    for (int i = 0; i < kPackSize; ++i) copies.push_back({"e" + std::to_string(i) + ".gif", one});
    WriteFolder(same, copies);
    std::ofstream(same / "theme", std::ios::binary) << ThemeOf(copies);
    std::fflush(stdout);
  });
  if (!made) return false;

  constexpr int kRuns = 5;
  std::printf(
      "\nA Pidgin theme of %d emoticons opened, read and checked, best of %d runs (files in the "
      "page cache)\n%-44s %7s %7s %7s %9s %7s %6s %6s %4s\n",
      kPackSize, kRuns, "pack", "best s", "worst s", "cpu s", "pict/s", "MB/s", "MiB", "pict",
      "prob");
  const std::uintmax_t real_bytes = BytesUnder(real, "theme");
  PrintPackRow("different pictures, each decoded once", TimeCheckApart(real, true, kRuns),
               real_bytes);
  PrintPackRow("different pictures, read and not decoded", TimeCheckApart(real, false, kRuns),
               real_bytes);
  PrintPackRow("the same as .tar.gz, each decoded once",
               TimeCheckApart(root / "real.tar.gz", true, kRuns), real_bytes);
  PrintPackRow("the same as .tar.gz, not decoded",
               TimeCheckApart(root / "real.tar.gz", false, kRuns), real_bytes);
  PrintPackRow("one picture under every name (cache hits)", TimeCheckApart(same, true, kRuns),
               BytesUnder(same, "theme"));
  return MakeApart([] { TimeDecodingByFormat(kRuns); });
}

/// Times the check of each worst picture alone in a pack.
bool MeasureWorstPictures(const fs::path& root) {
  constexpr int kRuns = 3;
  std::printf(
      "\nThe worst picture of each decoder, alone in a folder, opened, read and checked, best of "
      "%d runs\n%-44s %9s %7s %7s %7s %7s %6s %7s\n",
      kRuns, "picture", "bytes", "best s", "worst s", "cpu s", "pict/s", "MiB", "finding");
  for (const Worst& worst : WorstPictures()) {
    const fs::path folder = root / "worst" / worst.file;
    if (!MakeApart([&] { WriteFolder(folder, {{worst.file, worst.make()}}); })) return false;
    const Timing timing = TimeCheckApart(folder, true, kRuns);
    std::printf("%-44s %9ju %7.3f %7.3f %7.3f %7.2f %6.1f %s\n", worst.name,
                fs::file_size(folder / worst.file), timing.seconds, timing.slowest,
                timing.cpu_seconds, 1 / timing.seconds, static_cast<double>(timing.peak_kib) / 1024,
                ProblemName(timing));
    std::fflush(stdout);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // `pack` or `worst` runs that half alone (to profile it, say).
  const std::string only = argc > 1 ? argv[1] : "";
  emoconv::bench::StayOnThisCore();
  const fs::path root = fs::temp_directory_path() / "emoconv-picture-bench";
  fs::remove_all(root);
  fs::create_directories(root);
  const bool measured =
      (only == "worst" || MeasurePacks(root)) && (only == "pack" || MeasureWorstPictures(root));
  fs::remove_all(root);
  return measured ? 0 : 1;
}
