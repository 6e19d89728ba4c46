// SPDX-License-Identifier: MIT
#include "fileio/signal_cleanup.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace emoconv::fileio {
namespace {

// What the handler reads: fixed storage, because a signal handler may only call
// async-signal-safe functions.
volatile sig_atomic_t g_armed = 0;
int g_folder_fd = -1;
char g_name[64];

// The signals by which a user, a parent process or a resource limit ends a run. The limits
// matter most: the file being written is what exceeds the file size limit.
constexpr int kTerminationSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGXCPU, SIGXFSZ};

extern "C" void RemoveFileAndEnd(int signal_number) {
  const int saved_errno = errno;
  if (g_armed) ::unlinkat(g_folder_fd, g_name, 0);
  g_armed = 0;
  // SA_RESETHAND has put the default action back and SA_NODEFER leaves the signal unblocked,
  // so this ends the process as the signal would have.
  ::raise(signal_number);
  errno = saved_errno;
}

}  // namespace

void CleanUpOnTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveFileAndEnd;
  action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_RESTART;
  sigemptyset(&action.sa_mask);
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

}  // namespace emoconv::fileio
