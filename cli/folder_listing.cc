#include "cli/folder_listing.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "conversion/cp1250.h"
#include "imaging/picture_file.h"

namespace emoconv::cli {
namespace {

std::filesystem::path FolderOf(const std::string& list_path) {
  std::error_code ignored;
  return std::filesystem::absolute(list_path, ignored).parent_path();
}

}  // namespace

ImageFolder ListFolderOf(const std::string& list_path) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(FolderOf(list_path), error), end; !error && entry != end;
       entry.increment(error)) {
    if (std::optional<std::string> name = Utf8ToCp1250(entry->path().filename().string())) {
      names.push_back(std::move(*name));
    }
  }
  return ImageFolder(
      names, std::make_unique<imaging::PictureFolderInspector>(FolderOf(list_path).string()));
}

const ImageFolder* ImageFolders::Of(const std::string& list_path) {
  if (list_path == "-") return nullptr;
  std::unique_ptr<ImageFolder>& folder = by_folder_[FolderOf(list_path).string()];
  if (!folder) folder = std::make_unique<ImageFolder>(ListFolderOf(list_path));
  return folder.get();
}

}  // namespace emoconv::cli
