// SPDX-License-Identifier: MIT
#include "ui/list_export.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "conversion/cp1250.h"
#include "imaging/pack_pictures.h"
#include "packs/output/pack_archive.h"
#include "packs/pipeline/pack_export.h"
#include "packs/pipeline/pack_formats.h"
#include "packs/readers/pack_readers.h"
#include "packs/sources/overlay_files.h"
#include "ui/pack_export.h"

namespace {

/// The name the records go by when read back as a list.
constexpr std::string_view kRecordsName = "emotki.lst";

}  // namespace

RecordFolderFiles::RecordFolderFiles(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    folders_.push_back(std::make_unique<emoconv::FolderFiles>(folder));
  }
}

RecordFolderFiles::Read RecordFolderFiles::ReadFile(std::string_view path,
                                                    std::size_t limit) const {
  const std::size_t slash = path.find('/');
  std::size_t index = folders_.size();
  if (slash != std::string_view::npos && slash > 0 && slash < 10 &&
      path.substr(0, slash).find_first_not_of("0123456789") == std::string_view::npos) {
    index = std::stoul(std::string(path.substr(0, slash)));
  }
  if (index >= folders_.size()) {
    Read read;
    read.result = Read::Result::kMissing;
    return read;
  }
  return folders_[index]->ReadFile(path.substr(slash + 1), limit);
}

QString ExportRecords(QWidget* parent, const QString& caption, const QString& format,
                      const std::string& bytes, const std::vector<QString>& record_folders,
                      const QString& picture_folder, const QString& list_path, ExportSeams& seams) {
  QString path = list_path.isEmpty() ? QString() : QFileInfo(list_path).completeBaseName();
  if (!seams.dialog->Execute(parent, format, path)) return {};

  // Each record's pictures come from the folder of the list it came from.
  std::vector<std::string> folders;
  std::vector<std::size_t> folder_of_record;
  std::map<QString, std::size_t> index_of_folder;
  for (const QString& record_folder : record_folders) {
    const QString& folder = record_folder.isEmpty() ? picture_folder : record_folder;
    const auto [found, fresh] = index_of_folder.try_emplace(folder, folders.size());
    if (fresh) folders.push_back(QFile::encodeName(folder).toStdString());
    folder_of_record.push_back(found->second);
  }
  if (folders.empty()) folders.push_back(QFile::encodeName(picture_folder).toStdString());
  // The records are read back as the messenger's list they are, by its reader; from several
  // folders, a record's picture is named "INDEX/NAME", INDEX its folder's.
  std::string list;
  std::string first_value;
  std::size_t line = 0;
  for (std::size_t at = 0; at < bytes.size(); ++line) {
    const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
    const std::string_view text(bytes.data() + at, end - at);
    if (line == 0) first_value = std::string(text);
    const std::size_t record = line / 3;
    if (line % 3 == 2 && folders.size() > 1 && record < folder_of_record.size()) {
      list += std::to_string(folder_of_record[record]) + "/";
    }
    list.append(text).append("\r\n");
    at = end + 1;
  }
  const emoconv::OverlayFiles files(
      folders.size() > 1
          ? std::unique_ptr<emoconv::PackFiles>(std::make_unique<RecordFolderFiles>(folders))
          : std::make_unique<emoconv::FolderFiles>(folders.front()),
      std::string(kRecordsName), std::move(list));
  emoconv::PackReading reading;
  emoconv::ReadMessengerList(files, std::string(kRecordsName), reading);
  emoconv::Pack& pack = reading.pack;
  if (!list_path.isEmpty()) pack.info.name = QFileInfo(list_path).completeBaseName().toStdString();

  emoconv::ExportRequest request;
  request.format = format.toStdString();
  request.path = QFile::encodeName(path).toStdString();
  const emoconv::PackFormatEntry* entry = emoconv::FormatEntryNamed(request.format);
  request.to_folder = entry != nullptr &&
                      (entry->format == emoconv::PackFormat::kZelvo || !entry->list_alone) &&
                      emoconv::ArchiveKindOfName(request.path) == emoconv::ArchiveKind::kNone;
  // The messenger's list keeps the records' network value; the records of one list share it.
  request.network_value = first_value;
  emoconv::imaging::PackPictureInspector inspector;
  const emoconv::ExportResult result = emoconv::ExportPack(pack, files, request, inspector);
  if (result.status == emoconv::ExportResult::Status::kFailed) return ExportReport(result, path);
  QString report = ExportReport(result, path);
  const bool values_differ =
      std::any_of(reading.findings.begin(), reading.findings.end(), [](const auto& finding) {
        return finding.kind == emoconv::PackFindingKind::kDifferingNetworkValue;
      });
  if (values_differ && format == QLatin1String("zelvo")) {
    report += QLatin1Char('\n') +
              QCoreApplication::translate("PackExport",
                                          "The records' network values differ: every record is "
                                          "written with the first one's, %1.")
                  .arg(QString::fromStdString(emoconv::Cp1250ToUtf8(first_value)));
  }
  seams.reporter->Show(parent, caption, report);
  return {};
}
