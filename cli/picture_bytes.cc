// SPDX-License-Identifier: MIT
#include "cli/picture_bytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace emoconv::cli {

ImageFile QtPictureBytesInspector::Inspect(std::string_view bytes) {
  if (bytes.empty()) return {ImageFile::State::kEmpty, {}, {}};
  const QByteArray data =
      QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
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

}  // namespace emoconv::cli
