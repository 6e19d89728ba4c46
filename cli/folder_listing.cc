// SPDX-License-Identifier: MIT
#include "cli/folder_listing.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <vector>

#include "fileio/list_folder.h"
#include "imaging/picture_file.h"

namespace emoconv::cli {
namespace {

/// Opens the pictures of the folder open as `folder`.
std::unique_ptr<ImageInspector> PictureInspector(int folder) {
  // Made from a close-on-exec duplicate, so the inspector holds a descriptor of its own apart from
  // `folder`.
  return std::make_unique<imaging::PictureFolderInspector>(
      fileio::UniqueFd(::fcntl(folder, F_DUPFD_CLOEXEC, 0)));
}

}  // namespace

ImageFolder ImageFolderAt(int folder) {
  // Where listing works, names are matched against the stored list. Otherwise each name is looked
  // up in the folder on demand, through the descriptor number the lambda captures.
  if (std::optional<std::vector<std::string>> names = fileio::FolderNames(folder)) {
    return ImageFolder::OfStoredNames(*names, PictureInspector(folder));
  }
  return ImageFolder(
      [folder](std::string_view stored_name) { return fileio::FolderHolds(folder, stored_name); },
      PictureInspector(folder));
}

const ImageFolder* ImageFolders::Of(const std::string& list_path,
                                    const std::optional<fileio::FileIdentity>& list) {
  if (list_path == "-" || !list) return nullptr;
  fileio::UniqueFd descriptor = fileio::OpenListFolder(list_path, *list);
  // Keyed by the folder's device and inode, so two lists reached by different paths into one
  // folder share one entry. A descriptor opened by a later call for that folder is not kept.
  struct stat folder {};
  if (!descriptor.valid() || ::fstat(descriptor.get(), &folder) != 0) return nullptr;
  OpenFolder& open = by_folder_[{folder.st_dev, folder.st_ino}];
  if (!open.images) {
    // Moved only after ImageFolderAt used it: the look-up that captures the descriptor's number
    // needs it kept open for as long as this entry lives.
    open.images = std::make_unique<ImageFolder>(ImageFolderAt(descriptor.get()));
    open.descriptor = std::move(descriptor);
  }
  return open.images.get();
}

}  // namespace emoconv::cli
