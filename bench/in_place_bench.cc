// SPDX-License-Identifier: MIT
// Prints what writing a 100 MB list costs: replacing the file (a new file beside it, fsync,
// rename) against writing it in place (the bytes kept aside first, then copied in under the
// file's lock, the file cut to size, fsync), and what taking and giving back the lock costs.
// Run from a folder on the file system to measure; the bytes kept aside go to $TMPDIR.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/one_core.h"
#include "fileio/file_error.h"
#include "fileio/file_lock.h"
#include "fileio/in_place_copy.h"
#include "fileio/output_file.h"
#include "fileio/temporary_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using emoconv::fileio::FileError;

constexpr std::size_t kListBytes = std::size_t{100} * 1000 * 1000;
constexpr int kRuns = 3;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double BestSeconds(const std::function<void()>& prepare, const std::function<void()>& work) {
  double best = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    prepare();
    const Clock::time_point start = Clock::now();
    work();
    best = std::min(best, Seconds(start));
  }
  return best;
}

[[noreturn]] void Die(const char* what) {
  std::perror(what);
  std::exit(1);
}

/// An emoticon list of `bytes` bytes, as the converter writes one.
std::string List(std::size_t bytes, const std::string& text) {
  const std::string record = "-1\r\n" + text + "\r\nsmile.gif\r\n";
  std::string list;
  list.reserve(bytes + record.size());
  while (list.size() < bytes) list += record;
  list.resize(bytes);
  return list;
}

}  // namespace

int main() {
  emoconv::bench::StayOnThisCore();
  const fs::path target = fs::current_path() / "in_place_bench.lst";
  const std::string old_list = List(kListBytes, ":-)");
  const std::string new_list = List(kListBytes, ";-(");
  const auto put_old = [&] { std::ofstream(target, std::ios::binary) << old_list; };

  const double replaced = BestSeconds(put_old, [&] {
    emoconv::fileio::OutputFile file;
    if (!file.Open(target.string()) || !file.Write(new_list) || !file.Commit()) Die("replace");
  });

  // In place, step by step as OutputFile does it: the bytes aside first, then the copy.
  double aside_seconds = 1e9;
  double copy_seconds = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    put_old();
    const Clock::time_point start = Clock::now();
    emoconv::fileio::TemporaryFile aside;
    if (!aside.CreateAside()) Die("aside");
    for (std::size_t at = 0; at < new_list.size();) {
      const ssize_t written = ::write(aside.fd(), new_list.data() + at, new_list.size() - at);
      if (written <= 0) Die("write aside");
      at += static_cast<std::size_t>(written);
    }
    aside_seconds = std::min(aside_seconds, Seconds(start));
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) Die("open");
    FileError error;
    const Clock::time_point copy_start = Clock::now();
    if (!emoconv::fileio::CopyInPlace(aside.fd(), fd, static_cast<off_t>(new_list.size()),
                                      std::chrono::seconds(10), error)) {
      errno = error.number;
      Die("copy in place");
    }
    copy_seconds = std::min(copy_seconds, Seconds(copy_start));
    ::close(fd);
  }

  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  constexpr int kLocks = 10000;
  const Clock::time_point lock_start = Clock::now();
  for (int i = 0; i < kLocks; ++i) {
    if (!emoconv::fileio::LockExclusive(fd, std::chrono::seconds(1))) Die("lock");
    ::flock(fd, LOCK_UN);
  }
  const double lock_seconds = Seconds(lock_start) / kLocks;
  ::close(fd);
  fs::remove(target);

  std::printf("writing a %zu MB list over a file of the same size (best of %d)\n",
              kListBytes / 1000000, kRuns);
  std::printf("  replaced (new file, fsync, rename):         %.3f s\n", replaced);
  std::printf("  in place, bytes aside in $TMPDIR:           %.3f s\n", aside_seconds);
  std::printf("  in place, lock + copy + cut + fsync:        %.3f s\n", copy_seconds);
  std::printf("  in place, all:                              %.3f s\n",
              aside_seconds + copy_seconds);
  std::printf("  taking and giving back the lock:            %.1f us\n", lock_seconds * 1e6);
  return 0;
}
