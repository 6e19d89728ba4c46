// SPDX-License-Identifier: MIT
#pragma once

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/image_file.h"
#include "conversion/text_hash.h"

namespace emoconv {

/// Tells whether a folder that may be searched but not listed holds a file whose name the file
/// system stores as the given bytes. The callers bring one, so that the check stays free of
/// file access.
using FolderLookup = std::function<bool(std::string_view stored_name)>;

/// The names of the files beside a definition list, for the image name check, in the lists'
/// 8-bit code page. The caller lists the folder, or brings what looks names up in a folder that
/// cannot be listed, and brings what opens its files: the check does no I/O of its own.
class ImageFolder {
 public:
  /// A folder holding the files `names`; `inspector` opens them (without one, they are not
  /// opened).
  explicit ImageFolder(const std::vector<std::string>& names,
                       std::unique_ptr<ImageInspector> inspector = nullptr);

  /// A folder listed as the file system stores its names: a name in UTF-8 is taken in the
  /// lists' code page (left out when the code page lacks one of its characters: no list can
  /// name that file), and a name that is no UTF-8 as its own bytes, as a program that kept a
  /// pack's Windows-1250 names stores them.
  static ImageFolder OfStoredNames(const std::vector<std::string>& stored_names,
                                   std::unique_ptr<ImageInspector> inspector);

  /// A folder that cannot be listed: each name is looked up by `lookup` once, stored in UTF-8
  /// or, when the name is no UTF-8, as its own bytes. No name in another letter case is known.
  ImageFolder(FolderLookup lookup, std::unique_ptr<ImageInspector> inspector);

  /// Whether the folder holds a file of exactly this name.
  bool Holds(std::string_view name) const;
  /// The name of a file that differs from `name` in letter case only (the first in byte order
  /// when there are several), or an empty string.
  std::string NameInOtherCase(std::string_view name) const;

  /// What the file `name`, which the folder holds, is; nothing when the folder opens no files.
  /// A file stored under the list's own 8-bit name is not opened: the inspector opens names in
  /// UTF-8. Each file is opened once, however often it is asked for, so one folder serves one
  /// check at a time.
  std::optional<ImageFile> Inspect(std::string_view name) const;

 private:
  /// How the file system stores a name that a list gives.
  enum class Stored { kNot, kInUtf8, kAsItsOwnBytes };

  Stored Find(std::string_view name) const;

  absl::flat_hash_set<std::string, TextHash, TextEqual> names_;
  /// Of `names_`, those stored under their own bytes only.
  absl::flat_hash_set<std::string, TextHash, TextEqual> own_byte_names_;
  absl::flat_hash_map<std::string, std::string, TextHash, TextEqual> by_lower_case_;
  FolderLookup lookup_;
  mutable absl::flat_hash_map<std::string, Stored, TextHash, TextEqual> looked_up_;
  std::unique_ptr<ImageInspector> inspector_;
  mutable absl::flat_hash_map<std::string, ImageFile, TextHash, TextEqual> inspected_;
};

}  // namespace emoconv
