// SPDX-License-Identifier: MIT
#include "imaging/pack_pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace emoconv::imaging {

// The format from the first bytes, never from a name, and the size from the header; nothing is
// decoded.
ImageFile PackPictureInspector::Inspect(std::string_view bytes) {
  ImageFile file;
  if (bytes.empty()) {
    file.state = ImageFile::State::kEmpty;
    return file;
  }
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  file.format = QString::fromLatin1(reader.format()).toLower().toStdString();
  if (file.format.empty()) {
    file.state = ImageFile::State::kNotAPicture;
    return file;
  }
  const QSize size = reader.size();
  if (!size.isValid()) {
    file.state = ImageFile::State::kDamaged;
    return file;
  }
  file.width = static_cast<std::size_t>(size.width());
  file.height = static_cast<std::size_t>(size.height());
  return file;
}

}  // namespace emoconv::imaging
