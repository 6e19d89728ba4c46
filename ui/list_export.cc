// SPDX-License-Identifier: MIT
#include "ui/list_export.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>

#include "conversion/cp1250.h"
#include "imaging/pack_pictures.h"
#include "packs/check/pack_check.h"
#include "packs/output/pack_archive.h"
#include "packs/pipeline/open_pack.h"
#include "packs/pipeline/pack_export.h"
#include "packs/pipeline/pack_formats.h"
#include "packs/readers/pack_readers.h"
#include "packs/sources/archive_files.h"
#include "packs/sources/overlay_files.h"
#include "ui/pack_export.h"
#include "ui/pack_finding_text.h"

namespace {

/// The name the records go by when read back as a list.
constexpr std::string_view kRecordsName = "emotki.lst";

std::string Encoded(const QString& path) { return QFile::encodeName(path).toStdString(); }

/// The records read back as the messenger's list, with the files of their pictures.
struct RecordsPack {
  std::unique_ptr<emoconv::OverlayFiles> files;
  emoconv::PackReading reading;
  std::string first_value;  ///< the first record's network value
  /// The folders the pictures come from; with more than one, a record's picture is named
  /// "LABEL/NAME" in the pack, LABEL its folder's: the name of the list or pack it holds the
  /// pictures of, numbered where two are alike.
  std::vector<QString> folders;
  std::vector<std::string> labels;
};

/// Where a picture of the records lies on disk: its folder's index and its name.
std::pair<std::size_t, std::string> PictureOnDisk(const RecordsPack& records,
                                                  const std::string& picture) {
  if (records.folders.size() <= 1) return {0, picture};
  const std::size_t slash = picture.find('/');
  const std::string label = picture.substr(0, slash);
  const auto found = std::find(records.labels.begin(), records.labels.end(), label);
  return {static_cast<std::size_t>(found - records.labels.begin()),
          slash == std::string::npos ? picture : picture.substr(slash + 1)};
}

/// The name a folder of the records' pictures goes by: the list or pack it holds the pictures
/// of, else the folder's own name.
QString SourceName(const ExportSubject& subject, const QString& folder) {
  const QString source = subject.source_of_folder ? subject.source_of_folder(folder) : QString();
  return QFileInfo(QDir::cleanPath(source.isEmpty() ? folder : source)).fileName();
}

/// Reads the records back, each record's picture from the folder of its list. A picture file
/// that two lists name (two folders that are one, a link) is named once, by the first.
RecordsPack ReadRecords(const ExportSubject& subject) {
  RecordsPack records;
  std::vector<std::size_t> folder_of_record;
  std::map<QString, std::size_t> index_of_folder;
  for (const QString& record_folder : subject.record_folders) {
    const QString& folder = record_folder.isEmpty() ? subject.picture_folder : record_folder;
    const QString real = QFileInfo(folder).canonicalFilePath();
    const auto [found, fresh] =
        index_of_folder.try_emplace(real.isEmpty() ? folder : real, records.folders.size());
    if (fresh) records.folders.push_back(folder);
    folder_of_record.push_back(found->second);
  }
  if (records.folders.empty()) records.folders.push_back(subject.picture_folder);
  const bool several = records.folders.size() > 1;
  std::set<std::string> labels_given;
  for (const QString& folder : records.folders) {
    const std::string name = SourceName(subject, folder).toStdString();
    std::string label = name.empty() ? "list" : name;
    for (int number = 2; !labels_given.insert(label).second; ++number) {
      label = name + " (" + std::to_string(number) + ")";
    }
    records.labels.push_back(label);
  }
  // The first name each picture file was given, by its device and inode.
  std::map<std::pair<dev_t, ino_t>, std::string> name_of_file;
  std::map<std::string, std::string> name_of_picture;
  const auto picture_name = [&](std::size_t folder, std::string_view name) {
    std::string named = records.labels[folder] + "/" + std::string(name);
    const auto [known, fresh] = name_of_picture.try_emplace(named, named);
    if (!fresh) return known->second;
    struct stat info {};
    const std::string path = Encoded(records.folders[folder]) + "/" + std::string(name);
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      known->second = name_of_file.try_emplace({info.st_dev, info.st_ino}, named).first->second;
    }
    return known->second;
  };
  std::string list;
  std::size_t line = 0;
  for (std::size_t at = 0; at < subject.records.size(); ++line) {
    const std::size_t end = std::min(subject.records.find('\n', at), subject.records.size());
    const std::string_view text(subject.records.data() + at, end - at);
    if (line == 0) records.first_value = std::string(text);
    const std::size_t record = line / 3;
    if (line % 3 == 2 && several && record < folder_of_record.size()) {
      list += picture_name(folder_of_record[record], text);
    } else {
      list.append(text);
    }
    list += "\r\n";
    at = end + 1;
  }
  std::vector<std::string> folders;
  for (const QString& folder : records.folders) folders.push_back(Encoded(folder));
  records.files = std::make_unique<emoconv::OverlayFiles>(
      several ? std::unique_ptr<emoconv::PackFiles>(
                    std::make_unique<RecordFolderFiles>(records.labels, folders))
              : std::make_unique<emoconv::FolderFiles>(folders.front()),
      std::string(kRecordsName), std::move(list));
  emoconv::ReadMessengerList(*records.files, std::string(kRecordsName), records.reading);
  return records;
}

/// How a picture of the records is named to the user: by its name, and where the records came
/// from several lists, by the list or pack whose picture it is.
PictureWording RecordsPictureWording(const RecordsPack& records, const ExportSubject& subject) {
  return [&records, &subject](const std::string& picture) {
    const auto [folder, name] = PictureOnDisk(records, picture);
    const QString quoted = QuotedForExport(name);
    if (records.folders.size() <= 1 || folder >= records.folders.size()) return quoted;
    //: A picture of the records, and the list or pack it came from (a file or folder name).
    return QCoreApplication::translate("PackExport", "%1 of %2")
        .arg(quoted, QuotedForExport(SourceName(subject, records.folders[folder]).toStdString()));
  };
}

/// A finding of the check of the records, its picture named by its name in its folder.
QString FindingWording(const RecordsPack& records, emoconv::PackFinding finding) {
  finding.picture = PictureOnDisk(records, finding.picture).second;
  return PackFindingWording(finding, QString());
}

/// Why the export may not go to `target`, or an empty text: an existing file that the export
/// reads from, the list or pack Memo1 was loaded from, a file inside that pack's folder, or a
/// picture of the records.
QString RefusalOf(const QString& target, const ExportSubject& subject, const RecordsPack* records) {
  const QFileInfo info(target);
  const QString real = info.canonicalFilePath();
  if (real.isEmpty()) return {};
  const QString loaded = QFileInfo(subject.loaded_path).canonicalFilePath();
  const bool in_pack = !loaded.isEmpty() && subject.shown_format && QFileInfo(loaded).isDir() &&
                       real.startsWith(loaded + u'/');
  if (real == loaded || in_pack) {
    //: The file chosen for an export is the list or pack that the window shows.
    return QCoreApplication::translate(
               "PackExport",
               "Cannot export to \"%1\": it is the list or pack open in the "
               "window, which the export reads from. Choose another name.")
        .arg(target);
  }
  if (records == nullptr) return {};
  const QString folder = info.canonicalPath();
  for (const emoconv::PackEmoticon& emoticon : records->reading.pack.emoticons) {
    const auto [index, name] = PictureOnDisk(*records, emoticon.picture);
    if (index >= records->folders.size() || QString::fromStdString(name) != info.fileName())
      continue;
    if (QFileInfo(records->folders[index]).canonicalFilePath() != folder) continue;
    return QCoreApplication::translate(
               "PackExport",
               "Cannot export to \"%1\": it is a picture of the records, which the "
               "export reads from. Choose another name.")
        .arg(target);
  }
  return {};
}

/// Whether the export goes into a new folder rather than one file.
bool GoesToFolder(const QString& format, const QString& path) {
  const emoconv::PackFormatEntry* entry = emoconv::FormatEntryNamed(format.toStdString());
  return entry != nullptr && (entry->format == emoconv::PackFormat::kZelvo || !entry->list_alone) &&
         emoconv::ArchiveKindOfName(Encoded(path)) == emoconv::ArchiveKind::kNone;
}

/// Where the export goes, once the user has chosen and confirmed; nothing when cancelled or
/// declined. A refusal is put into `refusal`.
std::optional<QString> ChooseTarget(QWidget* parent, const QString& caption,
                                    const ExportSubject& subject, const RecordsPack* records,
                                    ExportSeams& seams, QString& refusal) {
  QString path = subject.loaded_path.isEmpty() ? QString() : ExportName(subject.loaded_path);
  if (!seams.dialog->Execute(parent, subject.format, path)) return std::nullopt;
  refusal = RefusalOf(path, subject, records);
  if (!refusal.isEmpty()) return std::nullopt;
  // A new folder never takes the place of anything: its writer refuses a name in use.
  const QFileInfo target(path);
  if (!GoesToFolder(subject.format, path) && target.exists() && !target.isDir() &&
      !seams.reporter->ConfirmReplace(parent, caption, path)) {
    return std::nullopt;
  }
  return path;
}

/// The sheet of the pack Memo1 shows, as the command line writes it: from the pack, with its
/// findings and its places.
QString ExportShownPackSheet(QWidget* parent, const QString& caption, const ExportSubject& subject,
                             ExportSeams& seams) {
  QString refusal;
  const std::optional<QString> path =
      ChooseTarget(parent, caption, subject, nullptr, seams, refusal);
  if (!path) return refusal;
  emoconv::PackFailure failure;
  const std::optional<emoconv::OpenedPack> opened =
      emoconv::OpenPack(Encoded(subject.loaded_path), subject.shown_format, failure);
  const QString pack_name = QFileInfo(subject.loaded_path).fileName();
  if (!opened) return PackFailureWording(failure, subject.loaded_path);
  const emoconv::PackReading reading = emoconv::ReadPack(*opened);
  if (reading.failure) return PackFailureWording(*reading.failure, subject.loaded_path);
  emoconv::imaging::PackPictureInspector inspector;
  emoconv::PackCheckOptions options;
  options.inspector = &inspector;
  const emoconv::CheckedPack checked = emoconv::CheckPack(reading, *opened->files, options);
  emoconv::Pack pack = reading.pack;
  if (pack.info.name.empty()) pack.info.name = ExportName(subject.loaded_path).toStdString();
  emoconv::ExportRequest request;
  request.format = std::string(emoconv::kSheetFormatName);
  request.path = Encoded(*path);
  for (const std::vector<std::size_t>& indices : FindingsByEmoticon(pack, checked.findings)) {
    std::vector<std::string>& worded = request.findings.emplace_back();
    for (const std::size_t f : indices) {
      worded.push_back(PackFindingWording(checked.findings[f], pack_name).toStdString());
    }
  }
  const emoconv::ExportResult result =
      emoconv::ExportPack(pack, *opened->files, request, inspector);
  const ExportMessage message = ExportReport(result, *path);
  if (result.status == emoconv::ExportResult::Status::kFailed) return message.text;
  seams.reporter->Show(parent, caption, message.text, message.details);
  return {};
}

}  // namespace

QString ExportName(const QString& path) {
  const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
  const std::size_t ending = emoconv::ArchiveEndingLength(name.toStdString());
  if (ending > 0) {
    return QString::fromStdString(name.toStdString().substr(0, name.toUtf8().size() - ending));
  }
  return QFileInfo(name).completeBaseName();
}

RecordFolderFiles::RecordFolderFiles(const std::vector<std::string>& labels,
                                     const std::vector<std::string>& folders) {
  for (std::size_t i = 0; i < folders.size() && i < labels.size(); ++i) {
    folders_.emplace(labels[i], std::make_unique<emoconv::FolderFiles>(folders[i]));
  }
}

RecordFolderFiles::Read RecordFolderFiles::ReadFile(std::string_view path,
                                                    std::size_t limit) const {
  const std::size_t slash = path.find('/');
  const auto found = slash == std::string_view::npos
                         ? folders_.end()
                         : folders_.find(std::string(path.substr(0, slash)));
  if (found == folders_.end()) {
    Read read;
    read.result = Read::Result::kMissing;
    return read;
  }
  return found->second->ReadFile(path.substr(slash + 1), limit);
}

QString ExportRecords(QWidget* parent, const QString& caption, const ExportSubject& subject,
                      ExportSeams& seams) {
  const bool sheet = subject.format == QLatin1String(emoconv::kSheetFormatName.data());
  // The sheet of a pack that every record came from is the pack's, as the command line makes
  // it; records typed or gathered from several lists make their own.
  if (sheet && subject.shown_format &&
      std::all_of(subject.record_folders.begin(), subject.record_folders.end(),
                  [&](const QString& folder) { return folder == subject.picture_folder; })) {
    return ExportShownPackSheet(parent, caption, subject, seams);
  }
  const RecordsPack records = ReadRecords(subject);
  QString refusal;
  const std::optional<QString> path =
      ChooseTarget(parent, caption, subject, &records, seams, refusal);
  if (!path) return refusal;

  emoconv::Pack pack = records.reading.pack;
  pack.info.name = subject.loaded_path.isEmpty()
                       //: The name of a pack made of typed records, and of its sheet.
                       ? QCoreApplication::translate("PackExport", "Emoticons").toStdString()
                       : ExportName(subject.loaded_path).toStdString();
  // The check of the records' pictures, for what it flags (a picture too large, damaged).
  emoconv::imaging::PackPictureInspector inspector;
  emoconv::PackCheckOptions options;
  options.inspector = &inspector;
  const emoconv::CheckedPack checked = emoconv::CheckPack(records.reading, *records.files, options);
  const PictureWording picture = RecordsPictureWording(records, subject);

  emoconv::ExportRequest request;
  request.format = subject.format.toStdString();
  request.path = Encoded(*path);
  request.to_folder = GoesToFolder(subject.format, *path);
  // The messenger's list keeps the records' network value; the records of one list share it.
  request.network_value = records.first_value;
  QStringList flagged;
  if (sheet) {
    for (std::size_t i = 0; i < pack.emoticons.size(); ++i) {
      //: Where an emoticon of the sheet comes from: its record in the window's output list.
      request.places.push_back(
          QCoreApplication::translate("PackExport", "record %1").arg(i + 1).toStdString());
    }
    for (const std::vector<std::size_t>& indices : FindingsByEmoticon(pack, checked.findings)) {
      std::vector<std::string>& worded = request.findings.emplace_back();
      for (const std::size_t f : indices) {
        worded.push_back(FindingWording(records, checked.findings[f]).toStdString());
      }
    }
  } else {
    std::set<std::string> named;
    for (const emoconv::PackFinding& finding : checked.findings) {
      if (finding.kind != emoconv::PackFindingKind::kPictureProblem) continue;
      if (!named.insert(finding.picture).second) continue;
      flagged << (records.folders.size() > 1 ? picture(finding.picture) + QStringLiteral(": ")
                                             : QString()) +
                     FindingWording(records, finding);
    }
  }
  const emoconv::ExportResult result =
      emoconv::ExportPack(pack, *records.files, request, inspector);
  if (result.status == emoconv::ExportResult::Status::kFailed) {
    return ExportReport(result, *path).text;
  }
  const bool values_differ = std::any_of(
      records.reading.findings.begin(), records.reading.findings.end(), [](const auto& finding) {
        return finding.kind == emoconv::PackFindingKind::kDifferingNetworkValue;
      });
  if (values_differ && subject.format == QLatin1String("zelvo")) {
    flagged << QCoreApplication::translate("PackExport",
                                           "The records' network values differ: every record is "
                                           "written with the first one's, %1.")
                   .arg(QString::fromStdString(emoconv::Cp1250ToUtf8(records.first_value)));
  }
  const ExportMessage message = ExportReport(result, *path, picture, flagged);
  seams.reporter->Show(parent, caption, message.text, message.details);
  return {};
}
