// SPDX-License-Identifier: MIT
#include "ui/list_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "conversion/failure_message.h"
#include "conversion/text_lines.h"
#include "fileio/unique_fd.h"
#include "imaging/picture_format.h"
#include "ui/command_failure.h"
#include "ui/job_control.h"
#include "ui/system_reason.h"

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;

[[noreturn]] void RefuseToOpen(const QString& path, const QString& reason) {
  throw CommandFailure(QString::fromStdString(emoconv::OpenFailureMessage(
      QFileInfo(path).absoluteFilePath().toStdString(), reason.toStdString())));
}

}  // namespace

std::string ReadListFile(const QString& path, JobControl& control) {
  // Not blocking: opening a FIFO would wait for a writer. Anything but a regular file is
  // refused before a byte is read.
  const emoconv::fileio::UniqueFd file(
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) RefuseToOpen(path, SystemReason(errno));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) RefuseToOpen(path, SystemReason(errno));
  if (S_ISDIR(info.st_mode)) {
    RefuseToOpen(path, SystemReason(EISDIR));
  }
  if (!S_ISREG(info.st_mode)) {
    //: A FIFO, a device or a socket, which the window does not read.
    RefuseToOpen(path, QCoreApplication::translate("ListFile", "It is not a regular file"));
  }

  const auto expected = static_cast<std::size_t>(info.st_size);
  std::string bytes;
  for (;;) {
    if (control.Stopped()) return bytes;
    const std::size_t size = bytes.size();
    bytes.resize(size + kBlockSize);
    const ssize_t got = ::read(file.get(), bytes.data() + size, kBlockSize);
    if (got < 0 && errno == EINTR) {
      bytes.resize(size);
      continue;
    }
    if (got < 0) RefuseToOpen(path, SystemReason(errno));
    bytes.resize(size + static_cast<std::size_t>(got));
    if (got == 0) return bytes;
    if (size == 0 && !emoconv::imaging::PictureFormatOf(bytes).empty()) {
      //: Stands where the system's own message for the error would be, after "Cannot open
      //: file ...". The menu entry and the box are named as the window shows them.
      RefuseToOpen(path, QCoreApplication::translate(
                             "ListFile",
                             "It is a picture, not a list: to open a folder of pictures, choose "
                             "\"Open folder…\" (Ctrl+Shift+O) in the left box's context menu, or "
                             "drop the folder on the window"));
    }
    if (emoconv::HoldsNulByte(std::string_view(bytes).substr(size))) {
      RefuseToOpen(path, QCoreApplication::translate("ListFile",
                                                     "It is not a text file: it holds a NUL byte"));
    }
    // Room for the whole file once its first block shows it is text.
    if (size == 0) bytes.reserve(std::max(expected, bytes.size()) + kBlockSize);
    control.SetProgress(bytes.size(), std::max(expected, bytes.size()));
    if (control.pace) control.pace();
  }
}

QString ListFolder(const QString& path) {
  const QFileInfo list(path);
  const QString real = list.canonicalFilePath();
  return QFileInfo(real.isEmpty() ? list.absoluteFilePath() : real).absolutePath();
}
