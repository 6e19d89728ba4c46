#include "cli/output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "conversion/failure_message.h"

namespace emoconv::cli {
namespace {

// The temporary file to remove when a signal ends the run; a fixed buffer, because a signal
// handler may only call async-signal-safe functions.
char g_temporary_to_remove[4096];

extern "C" void RemoveTemporaryAndDie(int signal_number) {
  if (g_temporary_to_remove[0] != '\0') ::unlink(g_temporary_to_remove);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

void RemoveTemporaryOnSignals(const std::string& path) {
  if (path.size() >= sizeof g_temporary_to_remove) return;
  std::memcpy(g_temporary_to_remove, path.c_str(), path.size() + 1);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    std::signal(signal_number, RemoveTemporaryAndDie);
  }
}

void ForgetTemporaryOnSignals() { g_temporary_to_remove[0] = '\0'; }

std::string FullPath(const std::string& path) {
  std::error_code ignored;
  const std::filesystem::path full = std::filesystem::absolute(path, ignored);
  return full.empty() ? path : full.string();
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OutputTarget::~OutputTarget() {
  if (owns_fd_) ::close(fd_);
  RemoveTemporary();
}

void OutputTarget::OpenStandardOutput() {
  fd_ = STDOUT_FILENO;
  shown_path_ = "(standard output)";
}

bool OutputTarget::OpenReplacing(const std::string& path) {
  shown_path_ = FullPath(path);
  target_path_ = path;
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    return Fail(CreateFailureMessage(shown_path_, std::strerror(EISDIR)));
  }
  if (exists && !S_ISREG(info.st_mode)) {
    // A device or a pipe (/dev/null, /dev/stdout) cannot be replaced: write straight to it.
    fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) return Fail(CreateFailureMessage(shown_path_, std::strerror(errno)));
    owns_fd_ = true;
    return true;
  }
  if (exists) {
    // Replace the file a symbolic link points to, not the link.
    std::error_code ignored;
    const std::filesystem::path real = std::filesystem::canonical(path, ignored);
    if (!real.empty()) target_path_ = real.string();
  }

  const std::filesystem::path target(target_path_);
  std::string pattern =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) return Fail(CreateFailureMessage(shown_path_, std::strerror(errno)));
  owns_fd_ = true;
  temporary_path_ = pattern;
  RemoveTemporaryOnSignals(temporary_path_);
  ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
  ::fchmod(fd_, exists ? (info.st_mode & 07777) : NewFileMode());
  return true;
}

bool OutputTarget::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return Fail(std::string(kStreamWriteError));
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool OutputTarget::Commit() {
  if (temporary_path_.empty()) return true;
  if (::fsync(fd_) != 0) return Fail(std::string(kStreamWriteError));
  if (::close(fd_) != 0) {
    owns_fd_ = false;
    return Fail(std::string(kStreamWriteError));
  }
  owns_fd_ = false;
  if (::rename(temporary_path_.c_str(), target_path_.c_str()) != 0) {
    return Fail(CreateFailureMessage(shown_path_, std::strerror(errno)));
  }
  temporary_path_.clear();
  ForgetTemporaryOnSignals();
  return true;
}

bool OutputTarget::Fail(const std::string& message) {
  failure_ = WithFullStop(message);
  return false;
}

void OutputTarget::RemoveTemporary() {
  if (temporary_path_.empty()) return;
  ::unlink(temporary_path_.c_str());
  temporary_path_.clear();
  ForgetTemporaryOnSignals();
}

}  // namespace emoconv::cli
