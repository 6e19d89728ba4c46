// SPDX-License-Identifier: MIT
#include "fileio/file_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <thread>

namespace emoconv::fileio {

bool LockExclusive(int fd, std::chrono::milliseconds wait) {
  // flock has no time limit of its own; asking again now and then keeps the wait bounded
  // without a timer signal.
  constexpr std::chrono::milliseconds kPause{10};
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      errno = EWOULDBLOCK;
      return false;
    }
    std::this_thread::sleep_for(kPause);
  }
}

}  // namespace emoconv::fileio
