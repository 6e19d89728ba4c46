// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "conversion/image_file.h"
#include "fileio/unique_fd.h"

namespace emoconv::imaging {

/// What the file `name` (in the file system's bytes) of the folder open at `folder` is, or of
/// the working folder for `AT_FDCWD`: read at most `kLargestPictureFile` bytes (its first bytes
/// only, when it is larger) and inspected with `InspectPictureBytes`. Read by
/// `fileio::ReadRegularFile`, a symbolic link followed: a FIFO or a device is unreadable.
ImageFile InspectPictureFile(int folder, const std::string& name);

/// The same for the file at `path`.
ImageFile InspectPictureFile(const std::string& path);

/// Opens the image files of one folder with `InspectPictureFile`, relative to the folder, so
/// that a path of any length works. The lists' 8-bit names are looked up in UTF-8.
class PictureFolderInspector : public ImageInspector {
 public:
  /// The folder at `path` (the file system's bytes); it needs to be searchable, not readable.
  explicit PictureFolderInspector(const std::string& path);
  /// The folder open at `folder`.
  explicit PictureFolderInspector(fileio::UniqueFd folder);

  ImageFile Inspect(std::string_view name) override;

 private:
  fileio::UniqueFd folder_;
  int open_error_ = 0;  ///< why the folder could not be opened
};

}  // namespace emoconv::imaging
