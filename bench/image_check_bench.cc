// SPDX-License-Identifier: MIT
// Prints how long the check takes to open the pictures of a list of 10,000 emoticons, each
// picture named on three lines: through the core with the picture readers, cold and warm,
// and through emoconv-cli --check as a whole process.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/one_core.h"
#include "conversion/emoticon_converter.h"
#include "conversion/image_folder.h"
#include "conversion/list_check.h"
#include "conversion/output_lines.h"
#include "imaging/picture_file.h"
#include "tests/sample_pictures.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPictureCount = 10000;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  emoconv::bench::StayOnThisCore();
  const fs::path dir = fs::temp_directory_path() / "emoconv-image-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);

  // Half GIF (the sample's), half PNG; every tenth PNG named .gif, so the check has findings.
  const std::string png = emoconv::samples::PngPicture(24, 24);
  std::vector<std::string> names;
  std::string list;
  for (int i = 0; i < kPictureCount; ++i) {
    const bool gif = i % 2 == 0;
    const std::string name = "e" + std::to_string(i) + (gif || i % 10 == 1 ? ".gif" : ".png");
    const fs::path path = dir / name;
    if (gif) {
      fs::copy_file(EMOCONV_EXAMPLES_DIR "/serce.gif", path);
    } else {
      std::ofstream(path, std::ios::binary) << png;
    }
    names.push_back(name);
    for (const char* suffix : {"a", "b", "c"}) {
      list += "\":" + std::to_string(i) + suffix + "\",\"" + name + "\"\r\n";
    }
  }
  std::ofstream(dir / "list.txt", std::ios::binary) << list;

  const auto check = [&] {
    const emoconv::ImageFolder folder(
        names, std::make_unique<emoconv::imaging::PictureFolderInspector>(dir.string()));
    emoconv::ListChecker checker(emoconv::ListChecker::Mode::kCount);
    checker.BeginList(0, &folder);
    emoconv::OutputLines records;
    emoconv::LineConverter converter("-1", records);
    std::size_t start = 0;
    while (start < list.size()) {
      const std::size_t end = list.find("\r\n", start);
      const std::string_view line(list.data() + start, end - start);
      checker.Check(line, converter.Convert(line));
      start = end + 2;
    }
    checker.Finish();
    return checker.finding_count();
  };

  // The first run finds the files' blocks outside the page cache only if they were dropped;
  // freshly written, they are in it, as for a pack just unpacked.
  for (int run = 1; run <= 3; ++run) {
    const Clock::time_point start = Clock::now();
    const std::size_t findings = check();
    std::printf("core, run %d: %d pictures on %d lines checked in %.3f s (%zu findings)\n", run,
                kPictureCount, 3 * kPictureCount, Seconds(start), findings);
  }

  const std::string command =
      std::string(EMOCONV_CLI_PATH) + " --check '" + (dir / "list.txt").string() + "' > /dev/null";
  const Clock::time_point start = Clock::now();
  const int status = std::system(command.c_str());
  std::printf("emoconv-cli --check, whole process: %.3f s (exit status %d)\n", Seconds(start),
              WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  fs::remove_all(dir);
  return 0;
}
