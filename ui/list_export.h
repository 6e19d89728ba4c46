// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "packs/model/pack.h"

/// The pictures in one folder, by the names (UTF-8) that a list gives them. Only regular files
/// directly in the folder are read, never through a link.
class PictureFolderFiles : public emoconv::PackFiles {
 public:
  explicit PictureFolderFiles(std::string folder) : folder_(std::move(folder)) {}

  std::vector<std::string> List() const override { return {}; }
  Read ReadFile(std::string_view path, std::size_t limit) const override;

 private:
  std::string folder_;
};

/// The pictures of records from several folders: the path "INDEX/NAME" is NAME in the folder
/// `folders[INDEX]`, read as PictureFolderFiles reads it.
class RecordFolderFiles : public emoconv::PackFiles {
 public:
  explicit RecordFolderFiles(const std::vector<std::string>& folders);

  std::vector<std::string> List() const override { return {}; }
  Read ReadFile(std::string_view path, std::size_t limit) const override;

 private:
  std::vector<PictureFolderFiles> folders_;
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
                      const QString& picture_folder, const QString& list_path,
                      ExportSeams& seams);
