// SPDX-License-Identifier: MIT
#include "ui/pack_job.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "conversion/utf8.h"
#include "imaging/pack_pictures.h"
#include "packs/check/pack_check.h"
#include "packs/model/pack_text.h"
#include "packs/pipeline/open_pack.h"
#include "packs/pipeline/pack_export.h"
#include "packs/pipeline/pack_formats.h"
#include "packs/sources/overlay_files.h"
#include "ui/command_failure.h"
#include "ui/pack_export.h"
#include "ui/pack_finding_text.h"
#include "ui/text_codec.h"

namespace {

using emoconv::PackFormat;

// The parts of the work, in thousandths of the step: about what each takes of its time.
constexpr int kReadTo = 200;
constexpr int kCheckTo = 600;
constexpr int kPicturesTo = 950;

/// The name of the definition list that the window makes of a pack without a text file.
constexpr std::string_view kMadeListName = "emotki.txt";

bool IsBinaryPlist(std::string_view bytes) { return bytes.substr(0, 6) == "bplist"; }

/// Whether Memo1 shows a list made from the pack rather than its definition file `bytes`: the
/// format keeps no text to show.
bool ShowsMadeList(PackFormat format, std::string_view bytes) {
  return emoconv::FormatEntry(format).pictures_alone ||
         (format == PackFormat::kAdium && IsBinaryPlist(bytes));
}

/// Memo1's raw text as the bytes of a definition file of `format`, for its reader.
std::string FileBytesOf(PackFormat format, const QString& raw_text, const QString& list_name) {
  const emoconv::PackFormatEntry& entry = emoconv::FormatEntry(format);
  if (entry.list_alone) return EncodeBoxText(raw_text, "\r\n", list_name);
  QString text(raw_text);
  for (QChar& c : text) {
    if (IsLineEnd(c)) c = u'\n';
  }
  const QByteArray utf8 = text.toUtf8();
  // A file read in the 8-bit code page without a byte-order mark gets one.
  std::string bytes(entry.encoding == emoconv::UnmarkedText::kCp1250 ? emoconv::kUtf8ByteOrderMark
                                                                     : "");
  bytes.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  return bytes;
}

/// The folder on disk that holds the pack's files: the pack's folder, the folder of a
/// definition file given alone, or nothing for an archive.
std::optional<QString> PackFolderOnDisk(const QString& path, const emoconv::OpenedPack& opened) {
  const QFileInfo info(path);
  if (info.isDir()) return info.absoluteFilePath();
  if (opened.single_file) return info.absolutePath();
  return std::nullopt;
}

/// Whether every picture that the records name lies in `folder` under its name in the records,
/// so that the window can show them from there.
bool PicturesInPlace(const emoconv::CheckedPack& checked, const emoconv::ExportResult& list,
                     const QString& folder) {
  std::unordered_set<std::string> missing;
  for (const emoconv::PackFinding& finding : checked.findings) {
    if (finding.kind == emoconv::PackFindingKind::kMissingPicture) missing.insert(finding.picture);
  }
  const QDir dir(folder);
  for (const emoconv::WrittenEmoticon& written : list.written) {
    const std::string& picture = checked.pack.emoticons[written.emoticon].picture;
    if (missing.count(picture) > 0) continue;
    const QString name = QString::fromStdString(written.file);
    if (written.file != picture) return false;
    if (!QFileInfo(dir.filePath(name)).isFile()) return false;
  }
  return true;
}

/// A new folder inside the window's private folder `parent`, for one job's pictures.
QString FreshFolderIn(const QString& parent) {
  const QDir dir(parent);
  for (int number = 1;; ++number) {
    const QString name = QString::number(number);
    if (!dir.exists(name)) return dir.filePath(name);
  }
}

/// Whether a note of copying pictures tells what the check does not: that a picture could
/// not be copied for the window to show.
bool IsCopyProblem(const emoconv::WriteNote& note) {
  return note.kind == emoconv::WriteNoteKind::kPictureTooLarge ||
         note.kind == emoconv::WriteNoteKind::kUnreadablePicture ||
         note.kind == emoconv::WriteNoteKind::kPicturesPastBound;
}

emoconv::ExportResult WriteList(const emoconv::Pack& pack, const emoconv::PackFiles& files,
                                std::string_view format, const std::string& network_value,
                                emoconv::PictureBytesInspector& inspector,
                                const QString& folder = {}) {
  emoconv::ExportRequest request;
  request.format = std::string(format);
  request.network_value = network_value;
  if (!folder.isEmpty()) {
    // The pictures copied for the window to show: dropped with the session.
    request.path = QFile::encodeName(folder).toStdString();
    request.to_folder = true;
    request.working_copy = true;
  }
  return emoconv::ExportPack(pack, files, request, inspector);
}

}  // namespace

ConversionOutcome RunPackJob(PackJob job, JobControl& control) {
  ConversionOutcome outcome;
  control.SetStep(JobControl::Step::kConverting);
  control.BeginPart(0, kReadTo);
  try {
    const std::string network_value = EncodeNetworkValue(job.network_value, job.network_value_name);
    emoconv::PackFailure failure;
    std::optional<emoconv::OpenedPack> opened =
        emoconv::OpenPack(QFile::encodeName(job.path).toStdString(), job.format, failure);
    if (!opened) throw CommandFailure(PackFailureWording(failure, job.path));

    PackShown shown;
    shown.path = job.path;
    shown.copy_folder = job.copy_folder;
    shown.format = opened->format;
    // The definition file as Memo1 would show it, read once: the pack's own, or the user's.
    std::string shown_bytes;
    if (job.changed_text) {
      // The changed text is read in place of the file it shows, with the pack's pictures.
      std::string file = opened->definition_file;
      PackFormat format = opened->format;
      if (job.generated) {
        const std::string folder = emoconv::FolderOfPath(file);
        file = (folder.empty() ? "" : folder + "/") + std::string(kMadeListName);
        format = PackFormat::kDefinitions;
      }
      std::string bytes = FileBytesOf(format, *job.changed_text, job.input_list_name);
      opened->files =
          std::make_unique<emoconv::OverlayFiles>(std::move(opened->files), file, std::move(bytes));
      opened->definition_file = file;
      opened->format = format;
      shown.generated = job.generated;
    }
    if (!emoconv::FormatEntry(opened->format).pictures_alone) {
      shown_bytes =
          opened->files->ReadFile(opened->definition_file, emoconv::kPackDefinitionFileLimit).bytes;
    }
    if (!job.changed_text) shown.generated = ShowsMadeList(opened->format, shown_bytes);
    const std::string& shown_file = opened->definition_file;
    const emoconv::PackReading reading = emoconv::ReadPack(*opened);
    if (reading.failure) throw CommandFailure(PackFailureWording(*reading.failure, job.path));
    if (control.pace) control.pace();
    if (control.Stopped()) {
      outcome.stopped = true;
      return outcome;
    }

    control.BeginPart(kReadTo, kCheckTo);
    emoconv::imaging::PackPictureInspector inspector;
    emoconv::PackCheckOptions options;
    options.inspector = &inspector;
    const emoconv::CheckedPack checked = emoconv::CheckPack(reading, *opened->files, options);
    const emoconv::Pack& pack = checked.pack;
    // The records, as every other way of writing the messenger's list writes them.
    const emoconv::ExportResult list =
        WriteList(pack, *opened->files, "zelvo", network_value, inspector);
    std::vector<emoconv::WriteNote> notes = list.notes;

    // Memo1's new text, unless the user's own text was read: the pack's definition file, or a
    // definition list made of the pack, written as the definition list's writer writes it.
    std::unordered_map<std::string, std::size_t> made_lines;
    if (!job.changed_text && shown.generated) {
      emoconv::ExportResult made =
          WriteList(pack, *opened->files, "definitions", network_value, inspector);
      for (const emoconv::WrittenEmoticon& written : made.written) {
        made_lines.emplace(pack.emoticons[written.emoticon].picture, written.line);
      }
      for (emoconv::WriteNote& note : made.notes) {
        if (note.kind != emoconv::WriteNoteKind::kPictureRenamed) notes.push_back(std::move(note));
      }
      outcome.loaded_text = DecodeFileText(made.bytes);
    }
    if (!shown.generated && !job.changed_text) {
      const std::optional<std::string> text =
          emoconv::PackTextAsUtf8(shown_bytes, emoconv::FormatEntry(opened->format).encoding);
      outcome.loaded_text = DecodeUtf8FileText(text.value_or(""));
    }
    // The line of the shown file that a place of the pack points at, as its reader recorded
    // it; 0 for none.
    const auto line_of = [&](const emoconv::PackPlace& place) -> std::size_t {
      return place.file == shown_file ? place.line : 0;
    };

    // The pictures are shown from the pack's own folder where they lie there under their
    // names in the records; else (an archive, a renamed picture) from copies, written as
    // every pack folder is.
    control.BeginPart(kCheckTo, kPicturesTo);
    std::vector<emoconv::WriteNote> copy_problems;
    std::optional<QString> copy_failure;
    const std::optional<QString> on_disk = PackFolderOnDisk(job.path, *opened);
    if (on_disk && PicturesInPlace(checked, list, *on_disk)) {
      shown.picture_folder = *on_disk;
    } else {
      shown.picture_folder = FreshFolderIn(job.copy_folder);
      const emoconv::ExportResult copies =
          WriteList(pack, *opened->files, "zelvo", network_value, inspector, shown.picture_folder);
      if (copies.status == emoconv::ExportResult::Status::kFailed) {
        copy_failure = ExportReport(copies, shown.picture_folder).text;
      }
      for (const emoconv::WriteNote& note : copies.notes) {
        if (IsCopyProblem(note)) copy_problems.push_back(note);
      }
    }
    if (control.pace) control.pace();
    if (control.Stopped()) {
      outcome.stopped = true;
      return outcome;
    }

    // The findings as marks: at their line of the shown file, else on the first line with
    // their place; the summary first when anything was left out.
    const QString pack_name = QFileInfo(job.path).fileName();
    const emoconv::PackSummary& summary = checked.summary;
    if (summary.texts_dropped + summary.emoticons_dropped + summary.pictures_missing > 0) {
      shown.marks.push_back({1, PackSummaryWording(summary), false});
    }
    if (copy_failure) {
      shown.marks.push_back(
          {1,
           QCoreApplication::translate("PackJob", "The window cannot show the pack's pictures: %1")
               .arg(*copy_failure),
           false});
    }
    // A finding of no line of its own (an archive's entry left out, say) goes to the first
    // line that names its picture.
    std::unordered_map<std::string, std::size_t> picture_lines = std::move(made_lines);
    for (const emoconv::PackEmoticon& emoticon : reading.pack.emoticons) {
      const std::size_t line = line_of(emoticon.place);
      if (line > 0) picture_lines.emplace(emoticon.picture, line);
    }
    const auto line_of_picture = [&](const std::string& picture) -> std::size_t {
      const auto found = picture_lines.find(picture);
      return found == picture_lines.end() ? 0 : found->second;
    };
    for (const emoconv::PackFinding& finding : checked.findings) {
      std::size_t line = line_of(finding.place);
      if (line == 0) line = line_of_picture(finding.picture);
      QString text = PackFindingWording(finding, pack_name);
      if (line == 0)
        text = PackPlaceWording(finding.place, pack_name) + QStringLiteral(": ") + text;
      const bool about_picture = finding.kind == emoconv::PackFindingKind::kMissingPicture ||
                                 finding.kind == emoconv::PackFindingKind::kPictureProblem;
      shown.marks.push_back({std::max<std::size_t>(line, 1), std::move(text), about_picture});
    }
    // What writing the records said (a picture renamed, a text a definition list cannot
    // hold), and the pictures the window could not copy, at the emoticon's line.
    const auto note_line = [&](const emoconv::WriteNote& note) -> std::size_t {
      if (note.emoticon >= pack.emoticons.size()) return 1;
      const emoconv::PackEmoticon& emoticon = pack.emoticons[note.emoticon];
      const std::size_t line = line_of(emoticon.place);
      return std::max<std::size_t>(line > 0 ? line : line_of_picture(emoticon.picture), 1);
    };
    for (const emoconv::WriteNote& note : notes) {
      shown.marks.push_back({note_line(note), WriteNoteWording(note), false});
    }
    for (const emoconv::WriteNote& note : copy_problems) {
      shown.marks.push_back(
          {note_line(note),
           QCoreApplication::translate("PackJob", "The window cannot show this picture: %1")
               .arg(WriteNoteWording(note)),
           false});
    }
    std::stable_sort(shown.marks.begin(), shown.marks.end(),
                     [](const WordedMark& a, const WordedMark& b) { return a.line < b.line; });

    // The picture of each line that defines an emoticon; a made list names its own.
    if (!shown.generated) {
      for (const emoconv::WrittenEmoticon& written : list.written) {
        const std::size_t line = line_of(pack.emoticons[written.emoticon].place);
        if (line == 0) continue;
        shown.line_pictures.emplace_back(static_cast<int>(line - 1),
                                         QString::fromStdString(written.file));
      }
      std::stable_sort(shown.line_pictures.begin(), shown.line_pictures.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    control.BeginPart(kPicturesTo, 1000);
    outcome.records = DecodeRecords(list.bytes);
    outcome.pack = std::move(shown);
  } catch (const CommandFailure& failure) {
    outcome.failure = failure.message();
  } catch (const std::bad_alloc&) {
    outcome.failure = TextExceedsCapacity();
  }
  return outcome;
}
