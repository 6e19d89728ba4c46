// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "packs/model/pack.h"
#include "packs/output/pack_output.h"
#include "packs/writers/pack_writer.h"

namespace emoconv {

/// The name by which the sheet is asked for where pack formats are named.
inline constexpr std::string_view kSheetFormatName = "html";

/// What to write where.
struct ExportRequest {
  std::string format;      ///< a writable format's name, or `kSheetFormatName`
  std::string path;        ///< a folder, an archive (by its ending) or a file; empty: `bytes`
  bool to_folder = false;  ///< `path` is a new folder for the pack
  /// With `to_folder`: the folder is a private working copy that does not outlast the program,
  /// so its files are not synced to the disk (see `fileio::NewFolder::Sync`).
  bool working_copy = false;
  std::string network_value = "-1";  ///< for the messenger's list, Windows-1250
  /// For the sheet: `findings[i]` about emoticon i, worded by the caller (UTF-8).
  std::vector<std::vector<std::string>> findings;
  /// For the sheet: where emoticon i comes from, worded by the caller, in place of its place in
  /// the pack; empty: the places in the pack.
  std::vector<std::string> places;
};

/// How writing went.
struct ExportResult {
  enum class Status {
    kWritten,
    kUnknownFormat,
    kNeedsFolderOrArchive,  ///< a pack with pictures asked for as one plain file
    kFailed,                ///< `failure` says why; nothing was left in place of `path`
  };
  Status status = Status::kWritten;
  std::vector<WriteNote> notes;
  std::size_t emoticons = 0;
  std::size_t texts = 0;
  std::size_t pictures = 0;              ///< copied beside the definition file; on the sheet, shown
  std::vector<WrittenEmoticon> written;  ///< where each emoticon written went
  PackOutputFailure failure;
  std::string bytes;  ///< the list or the sheet when `path` is empty
};

/// Writes `pack` in `format` with the table's writer, under the definition file's name the
/// format gives; `settings.definition_file` is set here.
WrittenPack WriteFormat(const Pack& pack, PackFormat format, const PackFiles& files,
                        WriteSettings settings);

/// Writes `pack`, its pictures from `files`, as `request` asks: a pack format into a new folder
/// or an archive named by its ending (.tar.gz, .tgz, .zip, .jisp); a list (the messenger's, a
/// definition list) or the sheet into a file, or into `bytes`.
ExportResult ExportPack(const Pack& pack, const PackFiles& files, const ExportRequest& request,
                        PictureBytesInspector& inspector);

}  // namespace emoconv
