// SPDX-License-Identifier: MIT
#include "ui/list_export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "conversion/cp1250.h"
#include "fileio/unique_fd.h"
#include "imaging/pack_pictures.h"
#include "packs/pack_archive.h"
#include "packs/pack_export.h"
#include "ui/pack_export.h"

emoconv::Pack PackOfRecords(const std::vector<std::string>& lines) {
  emoconv::Pack pack;
  pack.format = emoconv::PackFormat::kZelvo;
  for (std::size_t at = 0; at + 3 <= lines.size(); at += 3) {
    const std::string text = emoconv::Cp1250ToUtf8(lines[at + 1]);
    const std::string picture = emoconv::Cp1250ToUtf8(lines[at + 2]);
    if (pack.emoticons.empty() || pack.emoticons.back().picture != picture) {
      emoconv::PackEmoticon emoticon;
      emoticon.picture = picture;
      emoticon.place.file = "Memo2";
      emoticon.place.line = at + 2;
      pack.emoticons.push_back(std::move(emoticon));
    }
    pack.emoticons.back().texts.push_back(text);
  }
  return pack;
}

PictureFolderFiles::Read PictureFolderFiles::ReadFile(std::string_view path,
                                                      std::size_t limit) const {
  Read read;
  if (path.empty() || path.find('/') != std::string_view::npos || path == "." || path == "..") {
    read.result = Read::Result::kMissing;
    return read;
  }
  const std::string full = folder_ + "/" + std::string(path);
  const emoconv::fileio::UniqueFd fd(
      ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    const bool missing = fd.get() < 0 && (errno == ENOENT || errno == ELOOP || errno == ENOTDIR);
    read.result = missing || fd.get() >= 0 ? Read::Result::kMissing : Read::Result::kFailed;
    read.reason = std::strerror(errno);
    return read;
  }
  if (static_cast<std::size_t>(status.st_size) > limit) {
    read.result = Read::Result::kTooLarge;
    return read;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      read.result = Read::Result::kFailed;
      read.reason = std::strerror(errno);
      read.bytes.clear();
      return read;
    }
    if (got == 0) break;
    read.bytes.append(buffer, static_cast<std::size_t>(got));
    if (read.bytes.size() > limit) {
      read.result = Read::Result::kTooLarge;
      read.bytes.clear();
      return read;
    }
  }
  return read;
}

QString ExportRecords(QWidget* parent, const QString& caption, const QString& format,
                      const std::string& bytes, const QString& picture_folder,
                      const QString& list_path, ExportSeams& seams) {
  QString path = list_path.isEmpty() ? QString() : QFileInfo(list_path).completeBaseName();
  if (!seams.dialog->Execute(parent, format, path)) return {};

  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
    lines.push_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  emoconv::Pack pack = PackOfRecords(lines);
  if (!list_path.isEmpty()) pack.info.name = QFileInfo(list_path).completeBaseName().toStdString();
  const PictureFolderFiles files(QFile::encodeName(picture_folder).toStdString());

  emoconv::ExportRequest request;
  request.format = format.toStdString();
  request.path = QFile::encodeName(path).toStdString();
  request.to_folder = format != QLatin1String(emoconv::kSheetFormatName.data()) &&
                      format != QLatin1String("definitions") &&
                      emoconv::ArchiveKindOfName(request.path) == emoconv::ArchiveKind::kNone;
  // The messenger's list keeps the records' network value; the records of one list share it.
  bool values_differ = false;
  if (format == QLatin1String("zelvo") && !lines.empty()) {
    request.network_value = lines.front();
    for (std::size_t at = 3; at + 3 <= lines.size() && !values_differ; at += 3) {
      values_differ = lines[at] != lines.front();
    }
  }
  emoconv::imaging::PackPictureInspector inspector;
  const emoconv::ExportResult result = emoconv::ExportPack(pack, files, request, inspector);
  if (result.status == emoconv::ExportResult::Status::kFailed) return ExportReport(result, path);
  QString report = ExportReport(result, path);
  if (values_differ) {
    report += QLatin1Char('\n') +
              QCoreApplication::translate("PackExport",
                                          "The records' network values differ: every record is "
                                          "written with the first one's, %1.")
                  .arg(QString::fromStdString(emoconv::Cp1250ToUtf8(lines.front())));
  }
  seams.reporter->Show(parent, caption, report);
  return {};
}
