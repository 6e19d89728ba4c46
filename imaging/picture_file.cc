// SPDX-License-Identifier: MIT
#include "imaging/picture_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <optional>
#include <string>

#include "conversion/cp1250.h"

namespace emoconv::imaging {
namespace {

/// A message of the system as 8-bit text, a character the code page lacks as "?".
std::string Cp1250Text(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    const std::optional<unsigned char> byte = UnicodeToCp1250(c.unicode());
    bytes.push_back(byte ? static_cast<char>(*byte) : '?');
  }
  return bytes;
}

ImageFile Unreadable(const QString& reason) {
  return {ImageFile::State::kUnreadable, {}, Cp1250Text(reason)};
}

}  // namespace

ImageFile InspectPictureFile(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir()) return Unreadable(QStringLiteral("it is a folder"));
  // Opening a FIFO waits for a writer, and a device never ends: only regular files are read.
  if (info.exists() && !info.isFile())
    return Unreadable(QStringLiteral("it is not a regular file"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Unreadable(file.errorString());
  if (file.size() == 0) return {ImageFile::State::kEmpty, {}, {}};
  QImageReader reader(&file);
  // Programs that show emoticons may go by the name; the check goes by what the file holds.
  reader.setDecideFormatFromContent(true);
  const QByteArray format = reader.format();
  if (format.isEmpty()) return {ImageFile::State::kNotAPicture, {}, {}};
  ImageFile found{ImageFile::State::kPicture, format.toLower().toStdString(), {}};
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) {
    found.state = ImageFile::State::kDamaged;
    return found;
  }
  found.width = static_cast<std::size_t>(size.width());
  found.height = static_cast<std::size_t>(size.height());
  return found;
}

QString PathInFolder(const QString& folder, std::string_view name) {
  const std::u16string units = DecodeCp1250(name);
  return QDir(folder).filePath(
      QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())));
}

ImageFile PictureFolderInspector::Inspect(std::string_view name) {
  return InspectPictureFile(PathInFolder(folder_, name));
}

}  // namespace emoconv::imaging
