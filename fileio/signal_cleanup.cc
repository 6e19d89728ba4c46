// SPDX-License-Identifier: MIT
#include "fileio/signal_cleanup.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace emoconv::fileio {
namespace {

// What the handler reads: fixed storage, because a signal handler may only call
// async-signal-safe functions.
volatile sig_atomic_t g_armed = 0;
int g_folder_fd = -1;
char g_name[64];

struct Replaced {
  int signal_number;
  struct sigaction earlier;
};
std::vector<Replaced> g_replaced;

// The signals whose default action ends the process (with or without a core file).
std::vector<int> FatalSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                              SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                              SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                              SIGPROF, SIGIO,   SIGPWR,    SIGSYS};
  for (int real_time = SIGRTMIN; real_time <= SIGRTMAX; ++real_time) signals.push_back(real_time);
  return signals;
}

extern "C" void RemoveFileAndDie(int signal_number) {
  const int saved_errno = errno;
  if (g_armed) ::unlinkat(g_folder_fd, g_name, 0);
  g_armed = 0;
  // SA_RESETHAND has put the default action back and SA_NODEFER leaves the signal unblocked,
  // so this ends the process as the signal would have.
  ::raise(signal_number);
  errno = saved_errno;
}

}  // namespace

void RemoveOnFatalSignals(int folder_fd, std::string_view name) {
  ForgetOnFatalSignals();
  if (name.size() >= sizeof g_name) return;
  std::memcpy(g_name, name.data(), name.size());
  g_name[name.size()] = '\0';
  g_folder_fd = folder_fd;
  g_armed = 1;

  struct sigaction action {};
  action.sa_handler = RemoveFileAndDie;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int signal_number : FatalSignals()) {
    struct sigaction earlier {};
    if (::sigaction(signal_number, nullptr, &earlier) != 0) continue;
    const bool at_default = (earlier.sa_flags & SA_SIGINFO) == 0 && earlier.sa_handler == SIG_DFL;
    if (!at_default) continue;
    if (::sigaction(signal_number, &action, nullptr) == 0) {
      g_replaced.push_back({signal_number, earlier});
    }
  }
}

void ForgetOnFatalSignals() {
  g_armed = 0;
  for (const Replaced& replaced : g_replaced) {
    ::sigaction(replaced.signal_number, &replaced.earlier, nullptr);
  }
  g_replaced.clear();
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

}  // namespace emoconv::fileio
