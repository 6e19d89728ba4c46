// SPDX-License-Identifier: MIT
// Prints the conversion core's throughput on two 1,000,000-line definition lists (every text
// distinct; a few hundred texts repeated over and over), then times emoconv-cli as a whole
// process on them against an equivalent mawk script, with its peak memory and report sizes.
// Lists whose lines end with CR LF, LF or CR alone are timed side by side, in the core and in
// emoconv-cli. With --core-only it stops after the core's figures.
#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/definition_list.h"
#include "bench/one_core.h"
#include "conversion/emoticon_converter.h"
#include "conversion/list_check.h"
#include "conversion/output_lines.h"
#include "conversion/text_lines.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kLineCount = 1000000;
constexpr std::size_t kRepeatedDistinctLines = 300;  // about 400 different texts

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

/// One run of a program: its time and its peak resident memory.
struct Run {
  double seconds = 0;
  double peak_mib = 0;
};

/// Runs `args` with standard output into `output` and standard error discarded; exits the
/// benchmark when the program fails (exit status 3, findings, is a success here). The program
/// is started by GNU time, which reads its peak memory: a program forked from this benchmark
/// would count the benchmark's own memory in its peak.
Run RunProgram(const std::vector<std::string>& args, const fs::path& output) {
  const fs::path peak_file = output.string() + ".peak";
  std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", peak_file.string()};
  timed.insert(timed.end(), args.begin(), args.end());
  const Clock::time_point start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& arg : timed) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Run run;
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // GNU time writes the peak in KiB as its last word, after a line on a non-zero exit status.
  std::ifstream peak(peak_file);
  for (std::string word; peak >> word;) run.peak_mib = std::strtod(word.c_str(), nullptr) / 1024.0;
  fs::remove(peak_file);
  if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3)) {
    std::fprintf(stderr, "failed: %s\n", args[0].c_str());
    std::exit(1);
  }
  return run;
}

/// The best time of a few runs, and the highest peak.
Run BestRun(int runs, const std::vector<std::string>& args, const fs::path& output) {
  Run best{1e9, 0};
  for (int i = 0; i < runs; ++i) {
    const Run run = RunProgram(args, output);
    best.seconds = std::min(best.seconds, run.seconds);
    best.peak_mib = std::max(best.peak_mib, run.peak_mib);
  }
  return best;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

/// The core on `list`: alone, with the check as a conversion runs it, and as --check runs it.
void MeasureCore(const std::string& list) {
  const double megabytes = static_cast<double>(list.size()) / 1e6;
  std::size_t records = 0;
  const auto convert = [&](emoconv::ListChecker* checker) {
    // As the command-line converter works: lines in, CR LF text out, flushed in blocks.
    emoconv::OutputLines output;
    emoconv::LineConverter converter("-1", output);
    if (checker != nullptr) checker->BeginList(0, nullptr);
    emoconv::SplitLines(list, true, [&](std::string_view line) {
      const emoconv::DefinitionLine read = converter.Convert(line);
      if (checker != nullptr) checker->Check(line, read);
      if (output.text().size() >= 256 * 1024) output.ClearText();
    });
    if (checker != nullptr) checker->Finish();
    records = output.line_count() / 3;
  };
  const double core = BestSeconds(7, [&] { convert(nullptr); });
  std::size_t counted_findings = 0;
  bool count_incomplete = false;
  std::size_t reported_findings = 0;
  const double counted = BestSeconds(5, [&] {
    emoconv::ListChecker checker(emoconv::ListChecker::Mode::kCount);
    convert(&checker);
    counted_findings = checker.finding_count();
    count_incomplete = checker.repeat_check_incomplete();
  });
  const double reported = BestSeconds(3, [&] {
    emoconv::ListChecker checker(emoconv::ListChecker::Mode::kReport);
    convert(&checker);
    reported_findings = checker.finding_count();
  });
  std::printf("  core alone:                          %.3f s, %.0f MB/s (%zu records)\n", core,
              megabytes / core, records);
  std::printf("  core with the check of a conversion: %.3f s (%.2f times)\n", counted,
              counted / core);
  std::printf("  core with the check of --check:      %.3f s (%.2f times)\n", reported,
              reported / core);
  std::printf("  findings: %zu counted%s, %zu reported\n", counted_findings,
              count_incomplete ? " (past the counted texts' limit)" : "", reported_findings);
}

/// `list`, whose lines end with CR LF, with every line ended by `line_end` instead.
std::string WithLineEnds(const std::string& list, std::string_view line_end) {
  std::string changed;
  changed.reserve(list.size());
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = std::min(list.find("\r\n", at), list.size());
    changed.append(list, at, end - at);
    if (end == list.size()) break;
    changed += line_end;
    at = end + 2;
  }
  return changed;
}

/// The lists' line ends as this benchmark names them.
constexpr std::array<std::pair<const char*, std::string_view>, 3> kLineEnds = {{
    {"CR LF", "\r\n"},
    {"LF", "\n"},
    {"CR", "\r"},
}};

/// A list of 1,000,000 lines of three bytes, "a,b", with CR LF ends: where finding the line
/// ends is most of the work.
std::string ShortLines() {
  std::string list;
  for (std::size_t i = 0; i < kLineCount; ++i) list += "a,b\r\n";
  return list;
}

/// The core alone (splitting into lines and converting) on `list` with each kind of line end.
void MeasureLineEnds(const char* what, const std::string& list) {
  std::printf("%s, the core alone by line end:", what);
  for (const auto& [name, line_end] : kLineEnds) {
    const std::string changed = WithLineEnds(list, line_end);
    const double seconds = BestSeconds(5, [&] {
      emoconv::OutputLines output;
      emoconv::LineConverter converter("-1", output);
      emoconv::SplitLines(changed, true, [&](std::string_view line) {
        converter.Convert(line);
        if (output.text().size() >= 256 * 1024) output.ClearText();
      });
    });
    std::printf(" %s %.3f s;", name, seconds);
  }
  std::printf("\n");
}

/// emoconv-cli --no-check as a process on `list` with each kind of line end.
void MeasureLineEndProcesses(const fs::path& folder, const char* what, const std::string& list) {
  std::printf("  %s, emoconv-cli --no-check by line end:", what);
  for (const auto& [name, line_end] : kLineEnds) {
    const fs::path input = folder / "line-ends.txt";
    std::ofstream(input, std::ios::binary) << WithLineEnds(list, line_end);
    const Run run = BestRun(5, {EMOCONV_CLI_PATH, "--no-check", input.string()}, folder / "out");
    std::printf(" %s %.3f s;", name, run.seconds);
  }
  std::printf("\n");
}

/// emoconv-cli as a process on the list at `input`, against mawk.
void MeasureProcesses(const fs::path& folder, const fs::path& input, const fs::path& awk) {
  const double megabytes = static_cast<double>(fs::file_size(input)) / 1e6;
  const std::string cli = EMOCONV_CLI_PATH;
  const fs::path out = folder / "out";
  RunProgram({cli, input.string()}, folder / "cli.out");
  RunProgram({"mawk", "-v", "net=-1", "-f", awk.string(), input.string()}, folder / "awk.out");
  std::printf("  emoconv-cli and mawk outputs identical: %s\n",
              ReadBytes(folder / "cli.out") == ReadBytes(folder / "awk.out") ? "yes" : "NO");
  const Run checked = BestRun(5, {cli, input.string()}, out);
  const Run unchecked = BestRun(5, {cli, "--no-check", input.string()}, out);
  const Run report = BestRun(2, {cli, "--check", input.string()}, out);
  const double report_mb = static_cast<double>(fs::file_size(out)) / 1e6;
  const Run awk_run = BestRun(3, {"mawk", "-v", "net=-1", "-f", awk.string(), input.string()}, out);
  std::printf("  emoconv-cli:            %.3f s (%.0f MB/s), peak %.1f MiB\n", checked.seconds,
              megabytes / checked.seconds, checked.peak_mib);
  std::printf("  emoconv-cli --no-check: %.3f s (%.0f MB/s), peak %.1f MiB\n", unchecked.seconds,
              megabytes / unchecked.seconds, unchecked.peak_mib);
  std::printf("  emoconv-cli --check:    %.3f s, peak %.1f MiB, report %.1f MB\n", report.seconds,
              report.peak_mib, report_mb);
  std::printf("  mawk script:            %.3f s (%.0f MB/s)\n", awk_run.seconds,
              megabytes / awk_run.seconds);
  std::printf(
      "  the check costs %.2f times --no-check; --no-check is %.1f times faster than mawk\n",
      checked.seconds / unchecked.seconds, awk_run.seconds / unchecked.seconds);
}

}  // namespace

int main(int argc, char** argv) {
  const bool core_only = argc > 1 && std::string(argv[1]) == "--core-only";
  emoconv::bench::StayOnThisCore();
  {
    const std::string distinct = emoconv::bench::MakeDefinitionList(kLineCount);
    std::printf("list of distinct texts: %zu lines, %.1f MB\n", kLineCount,
                static_cast<double>(distinct.size()) / 1e6);
    MeasureCore(distinct);
    const std::string repeated =
        emoconv::bench::MakeDefinitionList(kLineCount, kRepeatedDistinctLines);
    std::printf("list of %zu lines repeated: %zu lines, %.1f MB\n", kRepeatedDistinctLines,
                kLineCount, static_cast<double>(repeated.size()) / 1e6);
    MeasureCore(repeated);
    MeasureLineEnds("list of distinct texts", distinct);
    MeasureLineEnds("list of short lines \"a,b\"", ShortLines());
  }
  if (core_only) return 0;

  // The lists go to files first, and this process gives their memory back.
  std::string folder_pattern = (fs::temp_directory_path() / "emoconv-bench.XXXXXX").string();
  if (::mkdtemp(folder_pattern.data()) == nullptr) return 1;
  const fs::path folder = folder_pattern;
  const fs::path awk_program = folder / "convert.awk";
  std::ofstream(awk_program, std::ios::binary) << kAwkProgram;
  const fs::path distinct_input = folder / "distinct.txt";
  const fs::path repeated_input = folder / "repeated.txt";
  const fs::path quarter_input = folder / "quarter.txt";
  std::ofstream(distinct_input, std::ios::binary) << emoconv::bench::MakeDefinitionList(kLineCount);
  std::ofstream(repeated_input, std::ios::binary)
      << emoconv::bench::MakeDefinitionList(kLineCount, kRepeatedDistinctLines);
  std::ofstream(quarter_input, std::ios::binary)
      << emoconv::bench::MakeDefinitionList(kLineCount / 4, kRepeatedDistinctLines);

  ::malloc_trim(0);
  std::printf("processes on the list of distinct texts (beside no image files):\n");
  MeasureProcesses(folder, distinct_input, awk_program);
  std::printf("processes on the list of repeated texts:\n");
  MeasureProcesses(folder, repeated_input, awk_program);

  std::printf("processes on lists with other line ends:\n");
  MeasureLineEndProcesses(folder, "list of distinct texts",
                          emoconv::bench::MakeDefinitionList(kLineCount));
  MeasureLineEndProcesses(folder, "list of short lines \"a,b\"", ShortLines());

  // The report grows with the list, not with the square of its repeats.
  RunProgram({EMOCONV_CLI_PATH, "--check", quarter_input.string()}, folder / "quarter.report");
  RunProgram({EMOCONV_CLI_PATH, "--check", repeated_input.string()}, folder / "whole.report");
  const auto megabytes = [&](const char* name) {
    return static_cast<double>(fs::file_size(folder / name)) / 1e6;
  };
  std::printf(
      "--check report of repeated texts: %zu lines %.1f MB, %zu lines %.1f MB (%.2f times)\n",
      kLineCount / 4, megabytes("quarter.report"), kLineCount, megabytes("whole.report"),
      megabytes("whole.report") / megabytes("quarter.report"));
  fs::remove_all(folder);
  return 0;
}
