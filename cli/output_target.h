#pragma once

#include <string>
#include <string_view>

namespace emoconv::cli {

/// Where the converted list goes: standard output, or a file that is replaced only when the
/// whole list has been written (a temporary file beside it, renamed over it on `Commit`).
/// An uncommitted temporary file is removed, also when the run is interrupted by a signal.
class OutputTarget {
 public:
  OutputTarget() = default;
  OutputTarget(const OutputTarget&) = delete;
  OutputTarget& operator=(const OutputTarget&) = delete;
  ~OutputTarget();

  /// Writes to standard output.
  void OpenStandardOutput();

  /// Prepares to replace `path`; false when no file can be created there.
  bool OpenReplacing(const std::string& path);

  /// Writes all of `bytes`; false on failure.
  bool Write(std::string_view bytes);

  /// Puts what was written in place of the target; false on failure, the old file kept.
  bool Commit();

  /// The message of the last failure, as the user reads it.
  const std::string& failure() const { return failure_; }

 private:
  bool Fail(const std::string& message);
  void RemoveTemporary();

  int fd_ = -1;
  bool owns_fd_ = false;
  std::string target_path_;     ///< the file that is replaced, symbolic links resolved
  std::string temporary_path_;  ///< empty when writing straight to the target
  std::string shown_path_;
  std::string failure_;
};

}  // namespace emoconv::cli
