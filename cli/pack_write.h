// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "packs/model/pack.h"
#include "packs/writers/pack_writer.h"

namespace emoconv::cli {

/// Where and how a pack is written.
struct PackWriteRequest {
  std::string format;                      ///< a pack format's name, or "html" for the sheet
  std::optional<std::string> pack_dir;     ///< a new folder for the pack
  std::optional<std::string> output_path;  ///< an archive, or the sheet's file; none: stdout
  std::string network_value = "-1";        ///< for the messenger's list, Windows-1250
  PackInfo defaults;                       ///< name, author, ... where the pack has none
};

/// The formats `--to` writes, for the usage text: "pidgin, adium, ..., html".
std::string WritableFormatNames();

/// Whether `--to` can write `name`.
bool IsWritableFormat(const std::string& name);

/// Writes `pack`, its pictures read from `files`, as `request` asks: into a new folder, into an
/// archive named by its ending (.tar.gz, .tgz, .zip, .jisp), or, for the sheet, into a file or
/// `out`. `findings[i]` are the findings about emoticon i, for the sheet. What the format cannot
/// hold, and a summary, go to `messages`. Returns the exit status: 0 written, 1 a file failed,
/// 2 a request that cannot be written (a pack format without a folder or an archive name).
int WritePackAs(const Pack& pack, const PackFiles& files, const PackWriteRequest& request,
                const std::vector<std::vector<std::string>>& findings,
                PictureBytesInspector& inspector, std::FILE* out, std::FILE* messages);

}  // namespace emoconv::cli
