// SPDX-License-Identifier: MIT
#pragma once

#include <absl/container/flat_hash_map.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packs/model/pack.h"
#include "packs/model/pack_reading.h"

struct archive;

namespace emoconv {

/// How much an archive may unpack into.
struct ArchiveLimits {
  std::size_t entries = kPackEntryLimit;
  std::size_t total_size = kPackTotalSizeLimit;
  /// No file of a pack is read if larger, so a larger entry ends the unpacking at once.
  std::size_t file_size = kPackDefinitionFileLimit;
  /// The entries' names in all: libarchive converts each name into other forms, which takes
  /// far longer a byte than unpacking.
  std::size_t names = kPackNamesLimit;
};

/// The files of a pack in a .zip, .tar, .tar.gz, .tgz or .jisp archive, unpacked into memory
/// at once within bounds: at most `kPackEntryLimit` entries, `kPackTotalSizeLimit` bytes
/// unpacked in all (headers and entries left out included), 16 MiB a file and 16 MiB of
/// names. Only zip entries stored or deflated and tar plain or in gzip are read; any other
/// compression is refused. Entries whose path is absolute, holds "..", or passes the bounds on
/// names, links, devices and the like are skipped, each with a finding; nothing is ever
/// written to disk.
class ArchiveFiles : public PackFiles {
 public:
  /// Unpacks the archive at `path` (a file system path; `shown` names it in failures). Gives
  /// nothing, with `failure` set, when it cannot be read whole within the bounds.
  static std::optional<ArchiveFiles> Open(const std::string& path, const std::string& shown,
                                          PackFailure& failure, const ArchiveLimits& limits = {});

  /// The same from the archive's bytes.
  static std::optional<ArchiveFiles> FromBytes(std::string_view bytes, const std::string& shown,
                                               PackFailure& failure,
                                               const ArchiveLimits& limits = {});

  std::vector<std::string> List() const override { return names_; }
  Read ReadFile(std::string_view path, std::size_t limit) const override;

  /// The entries left out, one finding each.
  const std::vector<PackFinding>& skipped() const { return skipped_; }

  /// Whether the archive is a tar in gzip, whatever its name: what Mastodon's import reads.
  bool gzip_tar() const { return gzip_tar_; }

 private:
  ArchiveFiles() = default;
  static std::optional<ArchiveFiles> Unpack(::archive* reader, const std::string& shown,
                                            PackFailure& failure, const ArchiveLimits& limits);

  std::vector<std::string> names_;
  absl::flat_hash_map<std::string, std::string> files_;
  std::vector<PackFinding> skipped_;
  bool gzip_tar_ = false;
};

/// How long the archive ending of `name` is (".tar.gz", ".tgz", ".zip", ".jisp", ".tar",
/// ".tar.bz2", ".tar.xz", in any letter case); 0 for a name without one.
std::size_t ArchiveEndingLength(std::string_view name);

/// Whether `bytes`, the beginning of a file named `name`, look like an archive for
/// `ArchiveFiles`: by the name's extension (.tar.bz2 and .tar.xz too, which it refuses naming
/// their compression) or by the first bytes (zip, gzip, tar).
bool LooksLikeArchive(std::string_view name, std::string_view bytes);

}  // namespace emoconv
