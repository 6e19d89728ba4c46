// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string_view>

#include "conversion/image_file.h"

namespace emoconv::imaging {

/// What the image file at `path` is, read with Qt's picture readers: the format from the file's
/// first bytes, never from its name, and the size from its header; the picture itself is not
/// decoded. Needs no display and no application object.
ImageFile InspectPictureFile(const QString& path);

/// The full path of the file `name` (8-bit, like the lists) in `folder`.
QString PathInFolder(const QString& folder, std::string_view name);

/// Opens the image files of one folder with `InspectPictureFile`.
class PictureFolderInspector : public ImageInspector {
 public:
  explicit PictureFolderInspector(QString folder) : folder_(std::move(folder)) {}

  ImageFile Inspect(std::string_view name) override;

 private:
  QString folder_;
};

}  // namespace emoconv::imaging
