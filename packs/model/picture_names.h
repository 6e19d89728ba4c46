// SPDX-License-Identifier: MIT
#pragma once

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <string>
#include <string_view>

namespace emoconv {

/// Gives each picture of a pack a flat file name that the messenger can use: in Windows-1250,
/// without folders or characters that file names on Windows cannot hold, and unlike every
/// other picture's name in letter case too. The same picture always gets the same name.
class FlatPictureNames {
 public:
  /// Keeps `name` (Windows-1250) from being given to any picture: the list's own file name.
  void Reserve(const std::string& name);

  /// The name (Windows-1250) of the picture at `path` (UTF-8, inside the pack).
  const std::string& NameOf(std::string_view path);

 private:
  absl::flat_hash_map<std::string, std::string> names_;
  absl::flat_hash_set<std::string> taken_;  ///< lower-case forms of the names given
};

}  // namespace emoconv
