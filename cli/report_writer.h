// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/messages.h"

namespace emoconv::cli {

/// Writes the lines of a report to a stream, each with its control characters escaped, and
/// checks every write: a report cut short (a full disk, a closed pipe) is a failure to tell.
class ReportWriter {
 public:
  /// `shown_path` names the stream in a failure.
  explicit ReportWriter(std::FILE* stream,
                        std::string shown_path = std::string(kStandardOutputName))
      : stream_(stream), shown_path_(std::move(shown_path)) {}

  /// Writes `line` and a line end; nothing once a write has failed.
  void Line(std::string_view line);

  /// Flushes the stream; false when a write failed, `failure()` saying which file and why.
  bool Finish();

  /// The message of the failure, as the user reads it.
  const std::string& failure() const { return failure_; }

 private:
  std::FILE* stream_;
  std::string shown_path_;
  int error_ = 0;
  std::string failure_;
};

}  // namespace emoconv::cli
