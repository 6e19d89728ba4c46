// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/pack_messages.h"
#include "packs/model/pack.h"
#include "packs/writers/pack_writer.h"

namespace emoconv::cli {

/// Where and how a pack is written.
struct PackWriteRequest {
  std::string format;                      ///< a pack format's name, or "html" for the sheet
  std::optional<std::string> pack_dir;     ///< a new folder for the pack
  std::optional<std::string> output_path;  ///< an archive or a file; none: standard output
  std::string network_value = "-1";        ///< for the messenger's list, Windows-1250
  PackInfo defaults;                       ///< name, author, ... where the pack has none
  PackNaming naming;                       ///< how the pack read is named in messages
};

/// What writing gave, for the caller's last line.
struct PackWriteOutcome {
  int status = 0;  ///< 0 written, 1 a file failed, 2 a request that cannot be written
  std::size_t texts = 0;
};

/// Writes `pack`, its pictures read from `files`, as `request` asks: into a new folder, into an
/// archive named by its ending (.tar.gz, .tgz, .zip, .jisp), or, for a list or the sheet, into
/// a file or `out`. `findings[i]` are the findings about emoticon i, for the sheet. What the
/// format cannot hold goes to `messages`, each at the place in the pack it concerns; with
/// `summary`, a last line says what was written. The status is 2 for a pack format asked for
/// without a folder or an archive name.
/// The lines that writing `pack` as `request.format` would give, at the places in the pack they
/// concern, without writing anything: what the format cannot hold and the server's rules it
/// breaks.
std::vector<std::string> WriteNoteLines(const Pack& pack, const PackFiles& files,
                                        const PackWriteRequest& request,
                                        PictureBytesInspector& inspector);

PackWriteOutcome WritePackAs(const Pack& pack, const PackFiles& files,
                             const PackWriteRequest& request,
                             const std::vector<std::vector<std::string>>& findings,
                             PictureBytesInspector& inspector, bool summary, std::FILE* out,
                             std::FILE* messages);

}  // namespace emoconv::cli
