// SPDX-License-Identifier: MIT
#include "cli/output_target.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "cli/messages.h"
#include "conversion/failure_message.h"

namespace emoconv::cli {
namespace {

std::string FullPath(const std::string& path) {
  std::error_code ignored;
  // On failure `absolute` yields an empty path, and the path is then shown as given; the error
  // itself is dropped.
  const std::filesystem::path full = std::filesystem::absolute(path, ignored);
  return full.empty() ? path : full.string();
}

}  // namespace

void OutputTarget::OpenStandardOutput() {
  shown_path_ = kStandardOutputName;
  file_.OpenDescriptor(STDOUT_FILENO);
}

bool OutputTarget::OpenReplacing(const std::string& path) {
  shown_path_ = FullPath(path);
  // `Fail` always returns false after setting `failure_`, so `|| Fail()` keeps the result false
  // while wording the message.
  return file_.Open(path) || Fail();
}

bool OutputTarget::Write(std::string_view bytes) { return file_.Write(bytes) || Fail(); }

bool OutputTarget::Commit() { return file_.Commit() || Fail(); }

// A locked file gets a fixed reason and a write step gets the system reason; every other step is
// worded as a failure to create. A full stop and the note on what the file now holds follow in
// each case.
bool OutputTarget::Fail() {
  const fileio::FileError& error = file_.error();
  const char* reason = std::strerror(error.number);
  switch (error.step) {
    case fileio::FileError::Step::kLocked:
      failure_ = WriteFailureMessage(shown_path_, kFileLockedReason);
      break;
    case fileio::FileError::Step::kWrite:
      failure_ = WriteFailureMessage(shown_path_, reason);
      break;
    default:
      failure_ = CreateFailureMessage(shown_path_, reason);
      break;
  }
  failure_ = WithFullStop(failure_) + FileLeftNote(error);
  return false;
}

}  // namespace emoconv::cli
