// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packs/model/pack.h"
#include "packs/sources/folder_files.h"

/// The pictures of records from several folders: the path "LABEL/NAME" is NAME in the folder
/// `folders[i]` of `labels[i]`, read as a pack's folder is read, never through a link.
class RecordFolderFiles : public emoconv::PackFiles {
 public:
  RecordFolderFiles(const std::vector<std::string>& labels,
                    const std::vector<std::string>& folders);

  std::vector<std::string> List() const override { return {}; }
  Read ReadFile(std::string_view path, std::size_t limit) const override;

 private:
  std::map<std::string, std::unique_ptr<emoconv::FolderFiles>> folders_;
};

class QString;
class QWidget;
struct ExportSeams;

/// The name an export of the pack or list at `path` is offered under, which also names the
/// pack: its file or folder name without the archive ending (`pidgin.tar.gz`, `pidgin.tgz`:
/// `pidgin`) or else without its last extension.
QString ExportName(const QString& path);

/// What the window exports: the records of Memo2, or, for the sheet of a pack that Memo1 shows
/// and every record came from, that pack.
struct ExportSubject {
  QString format;  ///< a format's name ("pidgin", ...) or "html" for the sheet
  /// The output list (Windows-1250, lines ended by LF).
  std::string records;
  /// The folder of each record's list; empty for a record of none (typed), which takes
  /// `picture_folder`.
  std::vector<QString> record_folders;
  QString picture_folder;
  /// The list or pack Memo1 was loaded from: it names the export, and is never replaced.
  QString loaded_path;
  /// The pack Memo1 shows, if it shows one, in its format.
  std::optional<emoconv::PackFormat> shown_format;
  /// The list or pack whose pictures a folder holds, to name them by; empty when unknown.
  std::function<QString(const QString& folder)> source_of_folder;
};

/// Exports `subject` with its pictures, each record's from its folder, in its format: asks
/// where through the seams' dialog, refuses a file the export reads from (the open pack or
/// list, a picture), asks before an existing file is replaced, writes, and shows what was
/// written with `caption`. Gives the failure's message when it failed, or an empty text.
QString ExportRecords(QWidget* parent, const QString& caption, const ExportSubject& subject,
                      ExportSeams& seams);
