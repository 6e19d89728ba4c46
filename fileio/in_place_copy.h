// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <chrono>

#include "fileio/file_error.h"

namespace emoconv::fileio {

/// Puts the first `size` bytes of the file open for reading as `from` over the contents of the
/// regular file open for writing as `to`, which ends up exactly `size` bytes long. Done under
/// the exclusive lock of `to` (waiting at most `lock_wait` for it), so that two writers never
/// mix their bytes; with every signal held while the file changes, so that a signal finds it
/// either as it was or whole; after reserving the room, so that a full disk fails before the
/// file changes. False on failure, `error` telling why and what `to` holds.
bool CopyInPlace(int from, int to, off_t size, std::chrono::milliseconds lock_wait,
                 FileError& error);

}  // namespace emoconv::fileio
