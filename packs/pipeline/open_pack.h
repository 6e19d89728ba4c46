// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packs/model/pack.h"
#include "packs/model/pack_reading.h"
#include "packs/pipeline/pack_formats.h"
#include "packs/sources/archive_files.h"

namespace emoconv {

/// A pack found at a path: its files, its definition file and its format.
struct OpenedPack {
  std::unique_ptr<PackFiles> files;
  std::string definition_file;  ///< inside `files`; empty for a bare folder of pictures
  PackFormat format = PackFormat::kDefinitions;
  /// Entries or files the pack's files left out, and the definition files not read.
  std::vector<PackFinding> skipped;
  bool single_file = false;  ///< a definition file given alone: its folder holds its pictures
};

/// Opens the pack at `path`: a folder, an archive, or a single definition file (whose pack is
/// its folder). `forced` picks the format instead of detecting it. Gives nothing, with
/// `failure` set, when there is no pack of that format.
std::optional<OpenedPack> OpenPack(const std::string& path, std::optional<PackFormat> forced,
                                   PackFailure& failure);

/// The same for an archive's bytes in memory, shown as `shown`, unpacked within `limits`.
std::optional<OpenedPack> OpenArchiveBytes(std::string_view bytes, const std::string& shown,
                                           std::optional<PackFormat> forced, PackFailure& failure,
                                           const ArchiveLimits& limits = {});

/// Reads the opened pack with its format's reader.
PackReading ReadPack(const OpenedPack& opened);

/// Whether the file or folder at `path` should be read as a pack rather than streamed as a
/// definition list: a folder, an archive, or a file of a pack format (by name or content).
bool IsPackPath(const std::string& path);

}  // namespace emoconv
