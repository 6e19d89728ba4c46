// SPDX-License-Identifier: MIT
#pragma once

#include <signal.h>

#include <string_view>

namespace emoconv::fileio {

/// Makes the signals that end a run from outside (hang-up, interrupt, quit, terminate, a broken
/// pipe, the limits of processor time and file size) remove the file named by
/// `RemoveOnTerminationSignals` and the folder named by `RemoveFolderOnTerminationSignals` before
/// they end the process, for the rest of its life. Only signals at their default action get a
/// handler; a signal the process ignores or handles itself stays as it is. For a program that
/// owns its signals, as a command-line tool does: without this call, nothing is handled. Faults
/// (SIGSEGV and its kind) are never handled: no code can be trusted to run after one.
void CleanUpOnTerminationSignals();

/// Names a file to remove before a termination signal ends the process, where
/// `CleanUpOnTerminationSignals` was called: `name` in the folder open as `folder_fd`. One file
/// at a time; `name` must be shorter than 64 bytes. Call with signals held (`SignalsHeld`).
void RemoveOnTerminationSignals(int folder_fd, std::string_view name);

/// Forgets the file named by `RemoveOnTerminationSignals`.
void ForgetOnTerminationSignals();

/// Names a folder of files (no folders in it) to remove, files and all, before a termination
/// signal ends the process, where `CleanUpOnTerminationSignals` was called: `name` in the folder
/// open as `parent_fd`, itself open for reading as `folder_fd`. One folder at a time, beside the
/// one file: false, and nothing named, while another folder is. `name` must be shorter than 256
/// bytes. Call with signals held (`SignalsHeld`).
bool RemoveFolderOnTerminationSignals(int parent_fd, std::string_view name, int folder_fd);

/// Forgets the folder named by `RemoveFolderOnTerminationSignals`.
void ForgetFolderOnTerminationSignals();

/// Removes the files of the folder open for reading as `folder_fd`, then the folder, `name` in
/// the folder open as `parent_fd`; a folder that holds a folder stays. Async-signal-safe: the
/// one way both a signal handler and ordinary code remove such a folder.
void RemoveFolderOfFiles(int parent_fd, const char* name, int folder_fd);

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

/// Holds SIGXFSZ in this thread while it lives, and drops one raised meanwhile: a write past
/// the file size limit (`ulimit -f`) then fails with EFBIG and is reported as a full disk is,
/// instead of ending the process. The signal's action stays as it is, so that other threads,
/// and a program that handles it, are not touched.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld();
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;
  ~FileSizeSignalHeld();

 private:
  bool was_held_ = false;
};

}  // namespace emoconv::fileio
