#include "folder_listing.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "cp1250.h"

namespace emoconv::cli {

ImageFolder ListFolderOf(const std::string& list_path) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  const fs::path folder = fs::absolute(list_path, error).parent_path();
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (std::optional<std::string> name = Utf8ToCp1250(entry->path().filename().string())) {
      names.push_back(std::move(*name));
    }
  }
  return ImageFolder(names);
}

}  // namespace emoconv::cli
