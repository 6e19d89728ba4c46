// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fileio/output_file.h"

namespace emoconv::cli {

/// One definition list being read in blocks: a file, or standard input for "-".
class InputFile {
 public:
  enum class ReadResult { kData, kEnd, kFailed };

  InputFile() = default;
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&&) = delete;
  InputFile(const InputFile&) = delete;
  ~InputFile();

  /// Opens `path` for reading; false when it cannot be read, `failure()` saying why.
  bool Open(const std::string& path);

  /// Reads the next block; `block` views it until the next call. A block holding a NUL byte
  /// fails: such a file is no text file.
  ReadResult Read(std::string_view& block);

  /// The message of the last failure, as the user reads it.
  const std::string& failure() const { return failure_; }

  /// Which file was opened; nothing before `Open` succeeds.
  const std::optional<fileio::FileIdentity>& identity() const { return identity_; }

  /// How the user knows the input: its full path, or "(standard input)".
  const std::string& shown_path() const { return shown_path_; }

 private:
  bool Fail(const std::string& reason);

  int fd_ = -1;
  bool owns_fd_ = false;
  std::string shown_path_;
  std::string failure_;
  std::optional<fileio::FileIdentity> identity_;
  /// Where blocks are read to: made once and never filled beforehand, as a string's resizing
  /// would fill it on every block.
  std::unique_ptr<char[]> buffer_;
};

}  // namespace emoconv::cli
