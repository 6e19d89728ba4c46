// SPDX-License-Identifier: MIT
#include "ui/system_reason.h"

#include <QCoreApplication>
#include <cerrno>
#include <clocale>
#include <cstring>

namespace {

/// The error's wording, as the C library words it in English; nothing for an error without
/// one of its own here. The C library's own wording follows its locale, not the window's.
const char* OwnWording(int error) {
  switch (error) {
    case ENOENT:
      return QT_TRANSLATE_NOOP("SystemReason", "No such file or directory");
    case EACCES:
      return QT_TRANSLATE_NOOP("SystemReason", "Permission denied");
    case EPERM:
      return QT_TRANSLATE_NOOP("SystemReason", "Operation not permitted");
    case ENOSPC:
      return QT_TRANSLATE_NOOP("SystemReason", "No space left on device");
    case EDQUOT:
      return QT_TRANSLATE_NOOP("SystemReason", "Disk quota exceeded");
    case EROFS:
      return QT_TRANSLATE_NOOP("SystemReason", "Read-only file system");
    case EEXIST:
      return QT_TRANSLATE_NOOP("SystemReason", "File exists");
    case EISDIR:
      return QT_TRANSLATE_NOOP("SystemReason", "Is a directory");
    case ENOTDIR:
      return QT_TRANSLATE_NOOP("SystemReason", "Not a directory");
    case ELOOP:
      return QT_TRANSLATE_NOOP("SystemReason", "Too many levels of symbolic links");
    case ENAMETOOLONG:
      return QT_TRANSLATE_NOOP("SystemReason", "File name too long");
    case EFBIG:
      return QT_TRANSLATE_NOOP("SystemReason", "File too large");
    case EIO:
      return QT_TRANSLATE_NOOP("SystemReason", "Input/output error");
    case EMFILE:
      return QT_TRANSLATE_NOOP("SystemReason", "Too many open files");
    case ENFILE:
      return QT_TRANSLATE_NOOP("SystemReason", "Too many open files in system");
    case ENOMEM:
      return QT_TRANSLATE_NOOP("SystemReason", "Cannot allocate memory");
    case ETXTBSY:
      return QT_TRANSLATE_NOOP("SystemReason", "Text file busy");
    case EBUSY:
      return QT_TRANSLATE_NOOP("SystemReason", "Device or resource busy");
    case EXDEV:
      return QT_TRANSLATE_NOOP("SystemReason", "Invalid cross-device link");
    case ENOTEMPTY:
      return QT_TRANSLATE_NOOP("SystemReason", "Directory not empty");
    default:
      return nullptr;
  }
}

}  // namespace

QString SystemReason(int error) {
  if (const char* wording = OwnWording(error)) {
    return QCoreApplication::translate("SystemReason", wording);
  }
  //: An error without a wording of its own: %1 is the system's wording, in English, and %n
  //: its number. A translation says only the number, so that a message keeps to one language.
  QString reason = QCoreApplication::translate("SystemReason", "%1", nullptr, error);
  // Only the English wording holds %1; filled in where it stands, so no number is taken for it.
  if (!reason.contains(QLatin1String("%1"))) return reason;
  // The C library's wording in its "C" locale, English whatever the user's locale.
  const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  if (english == locale_t{}) return reason.arg(error);
  reason = reason.arg(QString::fromUtf8(::strerror_l(error, english)));
  ::freelocale(english);
  return reason;
}
