// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

namespace emoconv::fileio {

/// Takes the exclusive lock (flock) of the file open as `fd`, waiting at most `wait` while
/// another process holds a lock on it. False when the wait ran out (errno EWOULDBLOCK) or the
/// file cannot be locked (errno tells why). The lock goes when the file is closed.
bool LockExclusive(int fd, std::chrono::milliseconds wait);

}  // namespace emoconv::fileio
