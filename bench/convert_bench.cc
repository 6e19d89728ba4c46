// Prints the conversion core's throughput on a 1,000,000-line definition list, then times
// emoconv-cli as a whole process on that list against an equivalent mawk script.
// With --core-only it stops after the core's figures.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "definition_list.h"
#include "emoticon_converter.h"
#include "list_check.h"
#include "one_core.h"
#include "output_lines.h"
#include "text_lines.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kLineCount = 1000000;

// What the converter does, as one awk program: the yardstick for the command-line converter.
constexpr char kAwkProgram[] = R"AWK(BEGIN { RS = "\r?\n|\r"; FS = ","; ORS = "\r\n" }
$0 == "" { next }
{ img = $NF; gsub(/"/, "", img) }
substr($0, 1, 1) != "(" { f = $1; gsub(/"/, "", f); print net; print f; print img; next }
NF < 2 { next }
{
  t = NF - 1
  for (i = 1; i < NF; i++) if (substr($i, length($i)) == ")") { t = i; break }
  for (j = 1; j <= t; j++) {
    f = $j
    if (j == 1) f = substr(f, 2)
    if (j == t && f != "") f = substr(f, 1, length(f) - 1)
    if (j == 1 || j == t) gsub(/~/, "", f)
    gsub(/"/, "", f)
    print net; print f; print img
  }
}
)AWK";

double BestSeconds(int runs, const std::function<void()>& work) {
  double best = 1e9;
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

void RunOrDie(const std::string& command) {
  const int status = std::system(command.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace

int main(int argc, char** argv) {
  const bool core_only = argc > 1 && std::string(argv[1]) == "--core-only";
  emoconv::bench::StayOnThisCore();
  const std::string list = emoconv::bench::MakeDefinitionList(kLineCount);
  const double megabytes = static_cast<double>(list.size()) / 1e6;
  std::printf("definition list: %zu lines, %.1f MB\n", kLineCount, megabytes);

  std::size_t records = 0;
  const double core_seconds = BestSeconds(10, [&] {
    // As the command-line converter works: lines in, CR LF text out, flushed in blocks.
    emoconv::OutputLines output;
    emoconv::LineConverter converter("-1", output);
    emoconv::SplitLines(list, true, [&](std::string_view line) {
      converter.Convert(line);
      if (output.text().size() >= 256 * 1024) output.ClearText();
    });
    records = output.line_count() / 3;
  });
  std::printf("core: %.3f s, %.0f MB/s, %.1f million lines/s (%zu records)\n", core_seconds,
              megabytes / core_seconds, kLineCount / core_seconds / 1e6, records);

  // The same conversion with the check of every line, as emoconv-cli runs it: findings
  // counted, texts remembered for the duplicate check up to its bound (above this list's
  // 1,600,000); then with every text remembered and every message kept, as --check runs it.
  const auto convert_and_check = [&](emoconv::ListChecker& checker) {
    emoconv::OutputLines output;
    emoconv::LineConverter converter("-1", output);
    checker.BeginList(0, nullptr);
    emoconv::SplitLines(list, true, [&](std::string_view line) {
      checker.ConvertAndCheck(line, converter);
      if (output.text().size() >= 256 * 1024) output.ClearText();
    });
    checker.Finish();
  };
  const double line_checks_seconds = BestSeconds(5, [&] {
    emoconv::ListChecker checker(false, 0);
    convert_and_check(checker);
  });
  const double counted_seconds = BestSeconds(5, [&] {
    emoconv::ListChecker checker(false, std::size_t{1} << 21);
    convert_and_check(checker);
  });
  const double full_seconds = BestSeconds(3, [&] {
    emoconv::ListChecker checker;
    convert_and_check(checker);
  });
  std::printf("core with the checks of single lines only:    %.3f s (+%.0f%%)\n",
              line_checks_seconds, 100.0 * (line_checks_seconds - core_seconds) / core_seconds);
  std::printf("core with the check, as a conversion runs it: %.3f s (+%.0f%%)\n", counted_seconds,
              100.0 * (counted_seconds - core_seconds) / core_seconds);
  std::printf("core with the full check, as --check runs it: %.3f s (+%.0f%%)\n", full_seconds,
              100.0 * (full_seconds - core_seconds) / core_seconds);
  if (core_only) return 0;

  std::string folder_pattern = (fs::temp_directory_path() / "emoconv-bench.XXXXXX").string();
  if (::mkdtemp(folder_pattern.data()) == nullptr) return 1;
  const fs::path folder = folder_pattern;
  const fs::path input = folder / "list.txt";
  const fs::path awk_program = folder / "convert.awk";
  std::ofstream(input, std::ios::binary) << list;
  std::ofstream(awk_program, std::ios::binary) << kAwkProgram;

  const std::string cli = std::string(EMOCONV_CLI_PATH) + " '" + input.string() + "'";
  const std::string awk =
      "mawk -v net=-1 -f '" + awk_program.string() + "' '" + input.string() + "'";
  RunOrDie(cli + " > '" + (folder / "cli.out").string() + "' 2>/dev/null");
  RunOrDie(awk + " > '" + (folder / "awk.out").string() + "'");
  const bool same = ReadBytes(folder / "cli.out") == ReadBytes(folder / "awk.out");
  std::printf("emoconv-cli and mawk outputs identical: %s\n", same ? "yes" : "NO");

  const std::string unchecked_cli =
      std::string(EMOCONV_CLI_PATH) + " --no-check '" + input.string() + "'";
  const double cli_seconds = BestSeconds(7, [&] { RunOrDie(cli + " > /dev/null 2>&1"); });
  const double unchecked_seconds =
      BestSeconds(7, [&] { RunOrDie(unchecked_cli + " > /dev/null 2>&1"); });
  const double awk_seconds = BestSeconds(7, [&] { RunOrDie(awk + " > /dev/null"); });
  std::printf("emoconv-cli process:            %.3f s (%.0f MB/s)\n", cli_seconds,
              megabytes / cli_seconds);
  std::printf("emoconv-cli --no-check process: %.3f s (%.0f MB/s)\n", unchecked_seconds,
              megabytes / unchecked_seconds);
  std::printf("mawk script:                    %.3f s (%.0f MB/s)\n", awk_seconds,
              megabytes / awk_seconds);
  std::printf("emoconv-cli is %.1f times faster than mawk, %.1f times with --no-check\n",
              awk_seconds / cli_seconds, awk_seconds / unchecked_seconds);
  std::printf("the check adds %.0f%% to the emoconv-cli process (list beside no image files)\n",
              100.0 * (cli_seconds - unchecked_seconds) / unchecked_seconds);
  fs::remove_all(folder);
  return 0;
}
