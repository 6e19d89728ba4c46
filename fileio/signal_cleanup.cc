// SPDX-License-Identifier: MIT
#include "fileio/signal_cleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace emoconv::fileio {
namespace {

// What the handler reads: fixed storage, because a signal handler may only call
// async-signal-safe functions.
volatile sig_atomic_t g_armed = 0;
int g_folder_fd = -1;
char g_name[64];

// The folder of files: claimed by one writer at a time, possibly from any thread, so its state
// is an atomic (lock-free, hence safe in a handler) rather than a flag.
enum FolderState : int { kFree, kFilling, kArmed };
std::atomic<int> g_folder_state{kFree};
static_assert(std::atomic<int>::is_always_lock_free);
int g_parent_fd = -1;
int g_removed_folder_fd = -1;
char g_folder_name[256];

// The signals by which a user, a parent process or a resource limit ends a run. The limits
// matter most: the file being written is what exceeds the file size limit.
constexpr int kTerminationSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGXCPU, SIGXFSZ};

extern "C" void RemoveFilesAndEnd(int signal_number) {
  const int saved_errno = errno;
  if (g_armed) ::unlinkat(g_folder_fd, g_name, 0);
  g_armed = 0;
  if (g_folder_state.load() == kArmed) {
    RemoveFolderOfFiles(g_parent_fd, g_folder_name, g_removed_folder_fd);
    g_folder_state.store(kFree);
  }
  // The process ends as the signal would have ended it: its default action put back, it is
  // raised again, and waits until this returns. Meanwhile the termination signals stay blocked,
  // so that a second one (`timeout` sends its signal to the process and again to its group)
  // cannot cut the removal short. The default action comes back only now, not on entry
  // (SA_RESETHAND): a signal of default action that arrives before the handler's mask is in
  // place ends the process at once, before the handler runs.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(signal_number, &default_action, nullptr);
  ::raise(signal_number);
  errno = saved_errno;
}

}  // namespace

void CleanUpOnTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveFilesAndEnd;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : kTerminationSignals) sigaddset(&action.sa_mask, signal_number);
  for (const int signal_number : kTerminationSignals) {
    struct sigaction earlier {};
    if (::sigaction(signal_number, nullptr, &earlier) != 0) continue;
    const bool at_default = (earlier.sa_flags & SA_SIGINFO) == 0 && earlier.sa_handler == SIG_DFL;
    if (at_default) ::sigaction(signal_number, &action, nullptr);
  }
}

void RemoveOnTerminationSignals(int folder_fd, std::string_view name) {
  g_armed = 0;
  if (name.size() >= sizeof g_name) return;
  std::memcpy(g_name, name.data(), name.size());
  g_name[name.size()] = '\0';
  g_folder_fd = folder_fd;
  g_armed = 1;
}

void ForgetOnTerminationSignals() { g_armed = 0; }

bool RemoveFolderOnTerminationSignals(int parent_fd, std::string_view name, int folder_fd) {
  if (name.size() >= sizeof g_folder_name) return false;
  int expected = kFree;
  if (!g_folder_state.compare_exchange_strong(expected, kFilling)) return false;
  std::memcpy(g_folder_name, name.data(), name.size());
  g_folder_name[name.size()] = '\0';
  g_parent_fd = parent_fd;
  g_removed_folder_fd = folder_fd;
  g_folder_state.store(kArmed);
  return true;
}

void ForgetFolderOnTerminationSignals() { g_folder_state.store(kFree); }

void RemoveFolderOfFiles(int parent_fd, const char* name, int folder_fd) {
  // The entries through getdents64 rather than readdir, which allocates. Removing entries
  // while reading may make the reading skip some, so the folder is read again from its start
  // until a reading removes nothing.
  alignas(struct dirent64) char buffer[4096];
  for (bool removed = true; removed;) {
    removed = false;
    if (::lseek(folder_fd, 0, SEEK_SET) != 0) break;
    for (;;) {
      const ssize_t length = ::getdents64(folder_fd, buffer, sizeof buffer);
      if (length <= 0) break;
      for (ssize_t at = 0; at < length;) {
        const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
        at += entry->d_reclen;
        const char* entry_name = entry->d_name;
        const bool dots = entry_name[0] == '.' && (entry_name[1] == '\0' ||
                                                   (entry_name[1] == '.' && entry_name[2] == '\0'));
        if (!dots && ::unlinkat(folder_fd, entry_name, 0) == 0) removed = true;
      }
    }
  }
  ::unlinkat(parent_fd, name, AT_REMOVEDIR);
}

SignalsHeld::SignalsHeld() {
  sigset_t all;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &earlier_);
}

SignalsHeld::~SignalsHeld() {
  const int saved_errno = errno;
  ::pthread_sigmask(SIG_SETMASK, &earlier_, nullptr);
  errno = saved_errno;
}

FileSizeSignalHeld::FileSizeSignalHeld() {
  sigset_t file_size;
  sigemptyset(&file_size);
  sigaddset(&file_size, SIGXFSZ);
  sigset_t earlier;
  ::pthread_sigmask(SIG_BLOCK, &file_size, &earlier);
  was_held_ = sigismember(&earlier, SIGXFSZ) == 1;
}

FileSizeSignalHeld::~FileSizeSignalHeld() {
  if (was_held_) return;  // the caller's to deal with
  const int saved_errno = errno;
  sigset_t file_size;
  sigemptyset(&file_size);
  sigaddset(&file_size, SIGXFSZ);
  const timespec at_once{0, 0};
  while (::sigtimedwait(&file_size, nullptr, &at_once) == SIGXFSZ) {
  }
  ::pthread_sigmask(SIG_UNBLOCK, &file_size, nullptr);
  errno = saved_errno;
}

}  // namespace emoconv::fileio
