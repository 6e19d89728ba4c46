// SPDX-License-Identifier: MIT
#include "ui/pack_job.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "conversion/definition_line.h"
#include "conversion/output_lines.h"
#include "conversion/utf8.h"
#include "imaging/pack_pictures.h"
#include "packs/writers/definition_list_writer.h"
#include "packs/sources/overlay_files.h"
#include "packs/check/pack_check.h"
#include "packs/pipeline/open_pack.h"
#include "packs/model/pack_text.h"
#include "ui/command_failure.h"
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
  return format == PackFormat::kFolder || (format == PackFormat::kAdium && IsBinaryPlist(bytes));
}

/// A definition file of `format` as text, decoded as its reader decodes it.
std::optional<std::string> FileTextAsUtf8(PackFormat format, std::string_view bytes) {
  switch (format) {
    case PackFormat::kDefinitions:
    case PackFormat::kZelvo:
      return emoconv::Cp1250AsUtf8(bytes);
    case PackFormat::kMiranda:
      return emoconv::PackTextAsUtf8(bytes, emoconv::UnmarkedText::kCp1250);
    default:
      return emoconv::PackTextAsUtf8(bytes);
  }
}

/// Memo1's raw text as the bytes of a definition file of `format`, for its reader.
std::string FileBytesOf(PackFormat format, const QString& raw_text, const QString& list_name) {
  if (format == PackFormat::kDefinitions || format == PackFormat::kZelvo) {
    return EncodeBoxText(raw_text, "\r\n", list_name);
  }
  QString text(raw_text);
  for (QChar& c : text) {
    if (IsLineEnd(c)) c = u'\n';
  }
  const QByteArray utf8 = text.toUtf8();
  // A Miranda set without a byte-order mark is read in the 8-bit code page.
  std::string bytes(format == PackFormat::kMiranda ? emoconv::kUtf8ByteOrderMark : "");
  bytes.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  return bytes;
}

/// The picture (its path in the pack) that each line of a made definition list names, by the
/// line's number from 1.
std::unordered_map<std::string, std::size_t> LinesOfPictures(std::string_view list,
                                                              const emoconv::CheckedPack& pack) {
  std::unordered_map<std::string, std::string> picture_of_name;
  for (const emoconv::CheckedEmoticon& emoticon : pack.emoticons) {
    picture_of_name.emplace(emoticon.list_name, emoticon.picture);
  }
  std::unordered_map<std::string, std::size_t> lines;
  std::size_t number = 0;
  emoconv::ForEachPackLine(list, [&](std::string_view line, std::size_t) {
    ++number;
    const emoconv::DefinitionLine read = emoconv::ReadDefinitionLine(line);
    if (read.kind != emoconv::DefinitionLine::Kind::kPlain &&
        read.kind != emoconv::DefinitionLine::Kind::kGroup) {
      return;
    }
    std::string name;
    emoconv::AppendCleanedField(read.image, false, name);
    const auto picture = picture_of_name.find(name);
    if (picture != picture_of_name.end()) lines.emplace(picture->second, number);
  });
  return lines;
}

/// The lines (from 1) of a property list in XML that hold a key, by the key: the places of an
/// Adium set's emoticons, which its reader names by their keys.
std::unordered_map<std::string, std::size_t> KeyLines(std::string_view xml) {
  std::unordered_map<std::string, std::size_t> lines;
  emoconv::ForEachPackLine(xml, [&](std::string_view line, std::size_t number) {
    const std::size_t open = line.find("<key>");
    const std::size_t close = line.find("</key>");
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return;
    std::string_view key = line.substr(open + 5, close - open - 5);
    std::string name;
    while (!key.empty()) {
      static constexpr std::pair<std::string_view, char> kEntities[] = {
          {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
      bool replaced = false;
      for (const auto& [entity, character] : kEntities) {
        if (key.substr(0, entity.size()) == entity) {
          name += character;
          key.remove_prefix(entity.size());
          replaced = true;
          break;
        }
      }
      if (!replaced) {
        name += key.front();
        key.remove_prefix(1);
      }
    }
    lines.emplace(std::move(name), number);
  });
  return lines;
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
bool PicturesInPlace(const emoconv::CheckedPack& pack, const QString& folder) {
  const QDir dir(folder);
  for (const emoconv::CheckedEmoticon& emoticon : pack.emoticons) {
    if (!emoticon.picture_found) continue;
    const QString name = DecodeCp1250Text(emoticon.list_name);
    if (name.toStdString() != emoticon.picture || !QFileInfo(dir.filePath(name)).isFile()) {
      return false;
    }
  }
  return true;
}

/// A picture the window could not copy to show it: which emoticon of the check, and why.
struct CopyProblem {
  std::size_t emoticon = 0;
  QString text;
};

/// Writes every picture that the records name into `folder`, under its name in the records,
/// within the bound of an unpacked pack. A picture that cannot be copied is only not shown: it
/// is named in `problems`. Gives false when stopped.
bool WritePictures(const emoconv::CheckedPack& pack, const emoconv::PackFiles& files,
                   const QString& folder, JobControl& control, std::vector<CopyProblem>& problems) {
  std::unordered_set<std::string> written;
  std::size_t total = 0;
  const QDir dir(folder);
  for (std::size_t i = 0; i < pack.emoticons.size(); ++i) {
    if (control.Stopped()) return false;
    const emoconv::CheckedEmoticon& emoticon = pack.emoticons[i];
    if (!emoticon.picture_found || !written.insert(emoticon.list_name).second) continue;
    const QString name = DecodeCp1250Text(emoticon.list_name);
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") continue;
    const emoconv::PackFiles::Read read =
        files.ReadFile(emoticon.picture, emoconv::kPackPictureLimit);
    // A picture that cannot be read is named among the findings already.
    if (read.result != emoconv::PackFiles::Read::Result::kRead) continue;
    total += read.bytes.size();
    if (total > emoconv::kPackTotalSizeLimit) {
      problems.push_back(
          {i, QCoreApplication::translate(
                  "PackJob",
                  "The window shows no more pictures of this pack from here on: the copies it "
                  "makes to show them stop at 128 MiB.")});
      return true;
    }
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(read.bytes.data(), static_cast<qint64>(read.bytes.size())) !=
            static_cast<qint64>(read.bytes.size()) ||
        !file.flush()) {
      problems.push_back(
          {i, QCoreApplication::translate("PackJob",
                                          "The window cannot show the picture %1: copying it "
                                          "into %2 failed: %3.")
                  .arg(name, folder, file.errorString())});
      file.remove();
    }
    control.SetProgress(i + 1, pack.emoticons.size());
    if (control.pace) control.pace();
  }
  return true;
}

}  // namespace

ConversionOutcome RunPackJob(PackJob job, JobControl& control) {
  ConversionOutcome outcome;
  QElapsedTimer timer;
  timer.start();
  control.SetStep(JobControl::Step::kConverting);
  control.BeginPart(0, kReadTo);
  try {
    const std::string network_value =
        EncodeNetworkValue(job.network_value, job.network_value_name);
    emoconv::PackFailure failure;
    std::optional<emoconv::OpenedPack> opened =
        emoconv::OpenPack(QFile::encodeName(job.path).toStdString(), job.format, failure);
    if (!opened) throw CommandFailure(PackFailureWording(failure, job.path));

    PackShown shown;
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
    if (opened->format != PackFormat::kFolder) {
      shown_bytes = opened->files->ReadFile(opened->definition_file,
                                            emoconv::kPackDefinitionFileLimit)
                        .bytes;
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
    emoconv::CheckedPack checked = emoconv::CheckPack(
        reading, *opened->files, emoconv::FolderOfPath(shown_file), options);
    std::vector<emoconv::PackFinding> findings = std::move(checked.findings);

    // Memo1's new text, unless the user's own text was read.
    std::unordered_map<std::string, std::size_t> made_lines;
    if (!job.changed_text && shown.generated) {
      const std::string list = emoconv::DefinitionListOf(checked, reading.pack, findings);
      made_lines = LinesOfPictures(list, checked);
      outcome.loaded_text = DecodeFileText(list);
    }
    std::unordered_map<std::string, std::size_t> key_lines;
    if (!shown.generated) {
      const std::optional<std::string> text = FileTextAsUtf8(opened->format, shown_bytes);
      if (opened->format == PackFormat::kAdium) key_lines = KeyLines(text.value_or(""));
      if (!job.changed_text) outcome.loaded_text = DecodeUtf8FileText(text.value_or(""));
    }
    // The line of the shown file that a place of the pack points at; 0 for none.
    const auto line_of = [&](const emoconv::PackPlace& place) -> std::size_t {
      if (place.file != shown_file) return 0;
      if (place.line > 0) return place.line;
      if (place.element.rfind("key ", 0) != 0) return 0;
      const auto found = key_lines.find(place.element.substr(4));
      return found == key_lines.end() ? 0 : found->second;
    };
    outcome.decode_ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    timer.restart();

    // The pictures are shown from the pack's own folder where they lie there under their
    // names in the records; else (an archive, a renamed picture) from copies.
    control.BeginPart(kCheckTo, kPicturesTo);
    std::vector<CopyProblem> copy_problems;
    const std::optional<QString> on_disk = PackFolderOnDisk(job.path, *opened);
    if (on_disk && PicturesInPlace(checked, *on_disk)) {
      shown.picture_folder = *on_disk;
    } else {
      shown.picture_folder = job.picture_folder;
      if (!WritePictures(checked, *opened->files, job.picture_folder, control, copy_problems)) {
        outcome.stopped = true;
        return outcome;
      }
    }
    // The findings as marks: at their line of the shown file, else on the first line with
    // their place; the summary first when anything was left out.
    const QString pack_name = QFileInfo(job.path).fileName();
    const emoconv::PackSummary& summary = checked.summary;
    if (summary.texts_dropped + summary.emoticons_dropped + summary.pictures_missing > 0) {
      shown.marks.push_back({1, PackSummaryWording(summary), false});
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
    for (const emoconv::PackFinding& finding : findings) {
      std::size_t line = line_of(finding.place);
      if (line == 0) line = line_of_picture(finding.picture);
      QString text = PackFindingWording(finding, pack_name);
      if (line == 0) text = PackPlaceWording(finding.place, pack_name) + QStringLiteral(": ") + text;
      const bool about_picture = finding.kind == emoconv::PackFindingKind::kMissingPicture ||
                                 finding.kind == emoconv::PackFindingKind::kPictureProblem;
      shown.marks.push_back({std::max<std::size_t>(line, 1), std::move(text), about_picture});
    }
    for (const CopyProblem& problem : copy_problems) {
      const std::size_t line = line_of_picture(checked.emoticons[problem.emoticon].picture);
      shown.marks.push_back({std::max<std::size_t>(line, 1), problem.text, false});
    }
    std::stable_sort(shown.marks.begin(), shown.marks.end(),
                     [](const WordedMark& a, const WordedMark& b) { return a.line < b.line; });

    // The picture of each line that defines an emoticon; a made list names its own.
    if (!shown.generated) {
      for (const emoconv::CheckedEmoticon& emoticon : checked.emoticons) {
        const std::size_t line = line_of(reading.pack.emoticons[emoticon.source].place);
        if (!emoticon.picture_found || line == 0) continue;
        shown.line_pictures.emplace_back(static_cast<int>(line - 1),
                                         DecodeCp1250Text(emoticon.list_name));
      }
      std::stable_sort(shown.line_pictures.begin(), shown.line_pictures.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    control.BeginPart(kPicturesTo, 1000);
    outcome.records = DecodeRecords(emoconv::MessengerListOf(checked, network_value));
    outcome.pack = std::move(shown);
    outcome.convert_ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  } catch (const CommandFailure& failure) {
    outcome.failure = failure.message();
  } catch (const std::bad_alloc&) {
    outcome.failure = TextExceedsCapacity();
  }
  return outcome;
}
