// SPDX-License-Identifier: MIT
#pragma once

#include <signal.h>

#include <string_view>

namespace emoconv::fileio {

/// Names a file to remove before any signal whose default action ends the process does so:
/// `name` in the folder open as `folder_fd`. Only signals left at their default action get a
/// handler; a signal the process ignores or handles itself stays as it is. One file at a time;
/// `name` must be shorter than 64 bytes.
void RemoveOnFatalSignals(int folder_fd, std::string_view name);

/// Forgets the file named by `RemoveOnFatalSignals` and puts the earlier signal actions back.
void ForgetOnFatalSignals();

/// Blocks every signal that can be blocked while it lives, so that a file is created and named
/// for removal with no signal in between.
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
