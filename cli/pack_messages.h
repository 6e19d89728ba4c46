// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "packs/check/pack_check.h"
#include "packs/model/pack_reading.h"

namespace emoconv::cli {

/// How the files of one pack are named in messages: the pack's path as given, and the prefix
/// that goes before a path inside it.
struct PackNaming {
  std::string pack;    ///< the folder, archive or file as given
  std::string prefix;  ///< "pack/" for a folder or archive, the file's folder for a file
};

// Paths, texts and names that come from the pack are shown with their control characters and
// bytes that are no UTF-8 escaped.

/// "FILE:LINE", "FILE (ELEMENT)" or "FILE": where a finding points, UTF-8.
std::string PackPlaceText(const PackPlace& place, const PackNaming& naming);

/// A finding in English, after its place and ": ", UTF-8.
std::string PackFindingText(const PackFinding& finding, const PackNaming& naming);

/// Why a pack could not be read, a whole sentence, UTF-8.
std::string PackFailureText(const PackFailure& failure, const PackNaming& naming);

/// The line that says how many came in and how many were left out.
std::string PackSummaryText(const PackSummary& summary);

/// Why a pack folder is refused: it exists and is not empty, or it could not be made.
std::string PackDirNotEmpty(std::string_view dir);
std::string PackDirFailure(std::string_view path, std::string_view reason);

inline constexpr std::string_view kPackAlone =
    "a pack (a folder, an archive or a pack's definition file) is converted alone";
inline constexpr std::string_view kPackNotFromStandardInput =
    "a pack is read from a file or a folder, not from standard input";
inline constexpr std::string_view kPackDirExcludesOutput =
    "--pack-dir writes the list into its folder, so it takes no -o";
inline constexpr std::string_view kPackDirExcludesCheck =
    "--check writes no list, so it takes no --pack-dir";

/// A usage error for a format name that --from or --to does not know.
std::string UnknownPackFormat(std::string_view option, std::string_view name);

}  // namespace emoconv::cli
