// SPDX-License-Identifier: MIT
// Running part of a test in a child process: as another user where the test runs as root, or
// with limits and signal actions that must not touch the test itself.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace emoconv::scratch {

constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;

inline bool RunAsRoot() { return ::geteuid() == 0; }

/// Exit status of a child that could not become the other user.
constexpr int kNoOtherUser = 125;

/// Runs `work` in a child process, as the user nobody when `as_other_user`, and gives the
/// number it returns, or 128 plus the number of the signal that ended it.
inline int InChild(bool as_other_user, const std::function<int()>& work) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (as_other_user &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(kOtherGroup, kOtherGroup, kOtherGroup) != 0 ||
         ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0)) {
      ::_exit(kNoOtherUser);
    }
    ::_exit(work());
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace emoconv::scratch
