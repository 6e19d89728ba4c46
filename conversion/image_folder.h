// SPDX-License-Identifier: MIT
#pragma once

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/image_file.h"
#include "conversion/text_hash.h"

namespace emoconv {

/// The names of the files beside a definition list, for the image name check, in the lists'
/// 8-bit code page. The caller lists the folder and brings what opens its files: the check does
/// no I/O of its own.
class ImageFolder {
 public:
  /// `inspector` opens the files; without one, they are not opened.
  explicit ImageFolder(const std::vector<std::string>& names,
                       std::unique_ptr<ImageInspector> inspector = nullptr);

  /// Whether the folder holds a file of exactly this name.
  bool Holds(std::string_view name) const;
  /// The name of a file that differs from `name` in letter case only (the first in byte order
  /// when there are several), or an empty string.
  std::string NameInOtherCase(std::string_view name) const;

  /// What the file `name`, which the folder holds, is; nothing when the folder opens no files.
  /// Each file is opened once, however often it is asked for, so one folder serves one check
  /// at a time.
  std::optional<ImageFile> Inspect(std::string_view name) const;

 private:
  absl::flat_hash_set<std::string, TextHash, TextEqual> names_;
  absl::flat_hash_map<std::string, std::string, TextHash, TextEqual> by_lower_case_;
  std::unique_ptr<ImageInspector> inspector_;
  mutable absl::flat_hash_map<std::string, ImageFile, TextHash, TextEqual> inspected_;
};

}  // namespace emoconv
