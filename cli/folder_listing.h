// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>

#include "conversion/image_folder.h"

namespace emoconv::cli {

/// The files of the folder that holds the definition list at `list_path`. Names the lists' code
/// page cannot store could match no image name and are left out; a folder that cannot be read
/// holds nothing.
ImageFolder ListFolderOf(const std::string& list_path);

/// The folders of many lists, each listed once however many lists lie in it.
class ImageFolders {
 public:
  /// The folder of the list at `list_path`; null for standard input ("-").
  const ImageFolder* Of(const std::string& list_path);

 private:
  std::map<std::string, std::unique_ptr<ImageFolder>> by_folder_;
};

}  // namespace emoconv::cli
