// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fileio/output_file.h"

namespace emoconv::cli {

/// Where the converted list goes: standard output, or a file written as `fileio::OutputFile`
/// writes one (a regular file replaced only when the whole list has been written; a device, a
/// pipe or a descriptor written straight through). Failures are worded for the user.
class OutputTarget {
 public:
  /// Writes to standard output.
  void OpenStandardOutput();

  /// Prepares to write `path`; false when it cannot be written.
  bool OpenReplacing(const std::string& path);

  /// Writes all of `bytes`; false on failure.
  bool Write(std::string_view bytes);

  /// Puts what was written in place of the target; false on failure, the old file kept.
  bool Commit();

  /// The file that written bytes reach at once, when they are not kept apart until `Commit`.
  std::optional<fileio::FileIdentity> WrittenThrough() const { return file_.WrittenThrough(); }

  /// How the user knows the target: its full path, or "(standard output)".
  const std::string& shown_path() const { return shown_path_; }

  /// The message of the last failure, as the user reads it.
  const std::string& failure() const { return failure_; }

 private:
  bool Fail();

  fileio::OutputFile file_;
  std::string shown_path_;
  std::string failure_;
};

}  // namespace emoconv::cli
