// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace emoconv::fileio {

/// Why writing a file failed: the step that failed, the system's error number (errno), and
/// what the file holds afterwards.
struct FileError {
  enum class Step {
    kNone,
    kCreate,  ///< the file could not be created, replaced or opened for writing
    kLocked,  ///< another program kept the file locked while it was to be written in place
    kWrite,   ///< the file was open, but its bytes could not all be written
  };
  /// What the file holds after the failure. A file that is replaced, and a file written in
  /// place whose copy failed before its first byte changed, are as they were.
  enum class Left {
    kUnchanged,
    kNewStart,         ///< the first `new_bytes_in` bytes of the new contents, nothing more
    kNewStartThenOld,  ///< those, then the old contents from that offset on
    kNewUnconfirmed,   ///< the new contents, which the system could not confirm it stored
  };
  Step step = Step::kNone;
  int number = 0;
  Left left = Left::kUnchanged;
  std::uint64_t new_bytes_in = 0;  ///< kNewStart, kNewStartThenOld
  std::uint64_t new_size = 0;      ///< all but kUnchanged: the size of the new contents
  /// A file to be written in place whose bytes could not be kept aside: the folder where they
  /// were to wait (the failure is there, not in the file's folder).
  std::string aside_folder;
};

}  // namespace emoconv::fileio
