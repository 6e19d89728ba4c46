// SPDX-License-Identifier: MIT
#include "ui/save_failure.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "conversion/failure_message.h"
#include "ui/system_reason.h"

namespace {

using emoconv::fileio::FileError;

// Wraps the reason in the shared failure message around the absolute path, so a relative `path` is
// still named in full.
QString CreateFailure(const QString& path, const QString& reason) {
  return QString::fromStdString(emoconv::CreateFailureMessage(
      QFileInfo(path).absoluteFilePath().toStdString(), reason.toStdString()));
}

// Says what a failed save left behind, or gives an empty text when the file is untouched. A
// non-empty aside folder wins over `left`, since the file itself was never written then.
QString LeftNote(const FileError& error) {
  if (!error.aside_folder.empty()) {
    return QCoreApplication::translate(
               "save_failure",
               "The text was to wait in %1 before going into the file, which is unchanged.")
        .arg(QFile::decodeName(error.aside_folder.c_str()));
  }
  // Both counts are bytes of the encoded text: 4096 and 10000 read "the first 4096 of the text's
  // 10000 bytes".
  const QString in = QString::number(error.new_bytes_in);
  const QString size = QString::number(error.new_size);
  switch (error.left) {
    case FileError::Left::kUnchanged:
      return QString();
    case FileError::Left::kNewStart:
      return QCoreApplication::translate(
                 "save_failure", "The file now holds only the first %1 of the text's %2 bytes.")
          .arg(in, size);
    case FileError::Left::kNewStartThenOld:
      return QCoreApplication::translate(
                 "save_failure",
                 "The file now holds the first %1 of the text's %2 bytes, then its old contents.")
          .arg(in, size);
    case FileError::Left::kNewUnconfirmed:
      return QCoreApplication::translate(
          "save_failure",
          "The file holds the whole text, but the system did not confirm that it is stored.");
  }
  // Reached only for a `left` value that none of the cases above name.
  return QString();
}

}  // namespace

QString SaveFailureText(const QString& path, const FileError& error) {
  QString failure;
  // A write failure uses the fixed stream message, with no path or system reason. A lock gets its
  // own reason, and any other step words `error.number` through SystemReason.
  switch (error.step) {
    case FileError::Step::kWrite:
      failure = QString::fromUtf8(emoconv::kStreamWriteError.data(),
                                  static_cast<qsizetype>(emoconv::kStreamWriteError.size()));
      break;
    case FileError::Step::kLocked:
      failure = CreateFailure(
          path, QCoreApplication::translate("save_failure", "Another program kept it locked"));
      break;
    default:
      failure = CreateFailure(path, SystemReason(error.number));
      break;
  }
  const QString note = LeftNote(error);
  // The note follows the failure after ". ", as in "...locked. The text was to wait in ...".
  return note.isEmpty() ? failure : failure + QStringLiteral(". ") + note;
}
