#pragma once

#include <string>

#include "list_check.h"

namespace emoconv::cli {

/// The files of the folder that holds the definition list at `list_path`. Names the lists' code
/// page cannot store could match no image name and are left out; a folder that cannot be read
/// holds nothing.
ImageFolder ListFolderOf(const std::string& list_path);

}  // namespace emoconv::cli
