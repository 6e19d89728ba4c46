// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "conversion/image_folder.h"
#include "fileio/output_file.h"
#include "fileio/unique_fd.h"

namespace emoconv::cli {

/// What the check knows of the folder open as `folder` (a descriptor that stays open while the
/// result is used): its names, or where it may be searched but not listed, a look-up of one
/// name at a time; its pictures opened relative to it.
ImageFolder ImageFolderAt(int folder);

/// The folders of the lists of one run, each opened and listed once however many lists lie in
/// it.
class ImageFolders {
 public:
  /// The folder of the list at `list_path` (open as the file `list`), the folder in which the
  /// file lies; null for a list that lies in no folder (standard input, a pipe, a device): its
  /// pictures cannot be checked.
  const ImageFolder* Of(const std::string& list_path,
                        const std::optional<fileio::FileIdentity>& list);

 private:
  struct OpenFolder {
    fileio::UniqueFd descriptor;
    std::unique_ptr<ImageFolder> images;
  };
  std::map<std::pair<dev_t, ino_t>, OpenFolder> by_folder_;
};

}  // namespace emoconv::cli
