// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "packs/model/pack.h"
#include "packs/sources/folder_files.h"

/// The pictures of records from several folders: the path "INDEX/NAME" is NAME in the folder
/// `folders[INDEX]`, read as a pack's folder is read, never through a link.
class RecordFolderFiles : public emoconv::PackFiles {
 public:
  explicit RecordFolderFiles(const std::vector<std::string>& folders);

  std::vector<std::string> List() const override { return {}; }
  Read ReadFile(std::string_view path, std::size_t limit) const override;

 private:
  std::vector<std::unique_ptr<emoconv::FolderFiles>> folders_;
};

class QString;
class QWidget;
struct ExportSeams;

/// Exports the records `bytes` (the output list, Windows-1250, lines ended by LF) with their
/// pictures, each record's from its folder in `record_folders` (`picture_folder` for a record
/// of none), in `format`: asks where through the seams' dialog, writes, and
/// shows what was written, with `caption`. Gives the failure's message when writing failed, or
/// an empty text.
QString ExportRecords(QWidget* parent, const QString& caption, const QString& format,
                      const std::string& bytes, const std::vector<QString>& record_folders,
                      const QString& picture_folder, const QString& list_path, ExportSeams& seams);
