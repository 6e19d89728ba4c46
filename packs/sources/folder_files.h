// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packs/model/pack.h"
#include "packs/model/pack_reading.h"

namespace emoconv {

/// The files of a pack in a folder. No symbolic link is followed, neither while listing nor
/// while reading, so nothing outside the folder is ever read; FIFOs and devices are left alone.
class FolderFiles : public PackFiles {
 public:
  /// `root` is the folder (a file system path).
  explicit FolderFiles(std::string root);
  FolderFiles(const FolderFiles&) = delete;
  FolderFiles& operator=(const FolderFiles&) = delete;
  ~FolderFiles() override;

  /// The regular files, walked once on first use, at most `kPackEntryLimit` of them and
  /// `kPackFolderDepthLimit` folders deep.
  std::vector<std::string> List() const override;
  Read ReadFile(std::string_view path, std::size_t limit) const override;

  /// What the listing left out (links, devices, folders too deep) and whether it stopped at
  /// the bound of entries.
  const std::vector<PackFinding>& skipped() const;
  bool too_many() const;

  const std::string& root() const { return root_; }

 private:
  void Walk() const;

  std::string root_;
  int root_fd_;  ///< the folder, held open so that every file is opened below this one folder
  int root_error_ = 0;  ///< why the folder could not be opened (errno), when it could not
  mutable bool walked_ = false;
  mutable bool too_many_ = false;
  mutable std::vector<std::string> files_;
  mutable std::vector<PackFinding> skipped_;
};

}  // namespace emoconv
