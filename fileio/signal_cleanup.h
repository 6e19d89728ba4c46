// SPDX-License-Identifier: MIT
#pragma once

#include <signal.h>

#include <string_view>

namespace emoconv::fileio {

/// Makes the signals that end a run from outside (hang-up, interrupt, quit, terminate, a broken
/// pipe, the limits of processor time and file size) remove the file named by
/// `RemoveOnTerminationSignals` before they end the process, for the rest of its life. Only
/// signals at their default action get a handler; a signal the process ignores or handles
/// itself stays as it is. For a program that owns its signals, as a command-line tool does:
/// without this call, nothing is handled. Faults (SIGSEGV and its kind) are never handled: no
/// code can be trusted to run after one.
void CleanUpOnTerminationSignals();

/// Names a file to remove before a termination signal ends the process, where
/// `CleanUpOnTerminationSignals` was called: `name` in the folder open as `folder_fd`. One file
/// at a time; `name` must be shorter than 64 bytes. Call with signals held (`SignalsHeld`).
void RemoveOnTerminationSignals(int folder_fd, std::string_view name);

/// Forgets the file named by `RemoveOnTerminationSignals`.
void ForgetOnTerminationSignals();

/// Blocks every signal that can be blocked, in this thread, while it lives: a file is created
/// and named for removal with no signal in between, and a file written in place is written
/// whole before a signal can end the process.
class SignalsHeld {
 public:
  SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  ~SignalsHeld();

 private:
  sigset_t earlier_{};
};

}  // namespace emoconv::fileio
