// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "packs/output/pack_output.h"
#include "packs/writers/pack_writer.h"

namespace emoconv::cli {

/// One line about what a written pack could not hold as the pack has it.
std::string WriteNoteText(const WriteNote& note, std::string_view format);

/// The line after writing: what went in and how much was left out.
std::string PackWrittenSummary(std::string_view where, std::size_t emoticons, std::size_t texts,
                               std::size_t pictures, std::size_t notes);

/// Why a written pack could not be put in place.
std::string PackOutputFailureText(const PackOutputFailure& failure);

/// A pack format asked for without a folder or an archive to hold its pictures.
std::string PackNeedsFolderOrArchive(std::string_view format);

/// The sheet asked for with --pack-dir.
inline constexpr std::string_view kSheetIsOneFile =
    "the sheet is one file: give -o FILE, or nothing for standard output, not --pack-dir";

/// `--to` with a name it does not write.
std::string UnknownWriteFormat(std::string_view name, std::string_view known);

}  // namespace emoconv::cli
