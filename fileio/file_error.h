// SPDX-License-Identifier: MIT
#pragma once

namespace emoconv::fileio {

/// Why writing a file failed: the step that failed and the system's error number (errno).
struct FileError {
  enum class Step {
    kNone,
    kCreate,  ///< the file could not be created, replaced or opened for writing
    kWrite,   ///< the file was open, but its bytes could not all be written
  };
  Step step = Step::kNone;
  int number = 0;
};

}  // namespace emoconv::fileio
