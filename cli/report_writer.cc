// SPDX-License-Identifier: MIT
#include "cli/report_writer.h"

#include <cerrno>
#include <cstring>

#include "cli/messages.h"
#include "conversion/control_characters.h"
#include "conversion/failure_message.h"

namespace emoconv::cli {

void ReportWriter::Line(std::string_view line) {
  // After the first failure later lines are dropped, so the error reported stays that first
  // failure's.
  if (error_ != 0) return;
  const std::string shown = EscapeControls(line) + "\n";
  if (std::fwrite(shown.data(), 1, shown.size(), stream_) != shown.size()) {
    // A failed write that leaves errno at zero is recorded as EIO, so it still counts as a
    // failure.
    error_ = errno != 0 ? errno : EIO;
  }
}

bool ReportWriter::Finish() {
  // The flush and the stream's error flag are checked only when no write has failed yet.
  if (error_ == 0 && std::fflush(stream_) != 0) error_ = errno != 0 ? errno : EIO;
  if (error_ == 0 && std::ferror(stream_)) error_ = EIO;
  if (error_ == 0) return true;
  failure_ = WithFullStop(WriteFailureMessage(shown_path_, std::strerror(error_)));
  return false;
}

}  // namespace emoconv::cli
