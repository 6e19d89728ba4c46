// SPDX-License-Identifier: MIT
#include "packs/pipeline/pack_export.h"

#include <absl/container/flat_hash_set.h>

#include <ctime>
#include <utility>

#include "packs/output/pack_archive.h"
#include "packs/pipeline/pack_formats.h"
#include "packs/writers/html_sheet.h"

namespace emoconv {
namespace {

// The counts already in `result` are kept, so the caller still sees how much was written before
// the failure.
ExportResult Failed(ExportResult result, PackOutputFailure failure) {
  result.status = ExportResult::Status::kFailed;
  result.failure = std::move(failure);
  return result;
}

// Into the file `path`, or into the result's bytes when there is none.
ExportResult Deliver(ExportResult result, std::string bytes, const std::string& path) {
  // With no path, the bytes go back in the result instead of being written.
  if (path.empty()) {
    result.bytes = std::move(bytes);
    return result;
  }
  PackOutputFailure failure;
  if (!WriteWholeFile(bytes, path, failure)) return Failed(std::move(result), failure);
  return result;
}

// Every written file but the definition file counts as a picture. A pictures-alone format has no
// definition file, so all its files count. For example, 11 files with a definition file give 10
// pictures.
std::size_t Pictures(const WrittenPack& written, const PackFormatEntry& format) {
  return written.files.size() - (format.pictures_alone ? 0 : 1);
}

}  // namespace

WrittenPack WriteFormat(const Pack& pack, PackFormat format, const PackFiles& files,
                        WriteSettings settings) {
  // `settings` is taken by value, so the definition file name and the reserved names set here
  // change only this copy.
  settings.definition_file = DefinitionFileName(format, pack.info);
  // No picture takes a name by which a reader finds a definition file ("theme", "emotki.lst"):
  // a folder written reads back in the format it was written in. Every format reserves them
  // all, so that each names a pack's pictures alike.
  for (const PackFormatEntry& entry : PackFormats()) {
    for (const std::string_view name : entry.file_names) {
      // Names starting with '.' are endings such as ".msl", not whole file names, so they cannot
      // be reserved. The written name is also reserved, because it can differ in case from the
      // name the reader looks for: "Emoticons.plist" against "emoticons.plist".
      if (name.front() != '.') settings.reserved_names.emplace_back(name);
    }
    if (!entry.written_file.empty()) settings.reserved_names.emplace_back(entry.written_file);
  }
  return WritePack(pack, FormatEntry(format).writer(), files, settings);
}

ExportResult ExportPack(const Pack& pack, const PackFiles& files, const ExportRequest& request,
                        PictureBytesInspector& inspector) {
  ExportResult result;
  // For the sheet, texts are summed over all emoticons, and pictures are counted once each through
  // the set. The views point into `pack`, which outlives the set.
  if (request.format == kSheetFormatName) {
    result.emoticons = pack.emoticons.size();
    absl::flat_hash_set<std::string_view> pictures;
    for (const PackEmoticon& emoticon : pack.emoticons) {
      result.texts += emoticon.texts.size();
      pictures.insert(emoticon.picture);
    }
    result.pictures = pictures.size();
    return Deliver(std::move(result),
                   HtmlSheet(pack, files, inspector, request.findings, request.places),
                   request.path);
  }
  const PackFormatEntry* format = FormatEntryNamed(request.format);
  // A format that is unknown, or known but without a writer such as "folder", cannot be exported.
  if (format == nullptr || format->writer == nullptr) {
    result.status = ExportResult::Status::kUnknownFormat;
    return result;
  }
  // A path's ending chooses an archive only when no folder was asked for. A path that is neither a
  // folder nor an archive is a single file, and only formats that allow a list alone may be
  // written that way.
  const ArchiveKind archive =
      request.to_folder ? ArchiveKind::kNone : ArchiveKindOfName(request.path);
  const bool alone = !request.to_folder && archive == ArchiveKind::kNone;
  if (alone && !format->list_alone) {
    result.status = ExportResult::Status::kNeedsFolderOrArchive;
    return result;
  }

  WriteSettings settings;
  settings.network_value = request.network_value;
  settings.inspector = &inspector;
  settings.with_pictures = !alone;
  // Formats not kept at the archive's top put all their files inside one folder named after the
  // pack. For example, an unnamed adium pack gets "Emoticons.AdiumEmoticonset".
  if (archive != ArchiveKind::kNone && !format->archive_at_top) {
    settings.archive_folder = PackFolderName(format->format, pack.info);
  }
  WrittenPack written = WriteFormat(pack, format->format, files, settings);
  result.written = std::move(written.written);
  result.notes = std::move(written.notes);
  result.emoticons = written.emoticons;
  result.texts = written.texts;
  if (request.to_folder) {
    result.pictures = Pictures(written, *format);
    PackOutputFailure failure;
    // A working copy does not outlast the program, so its files skip the sync to disk.
    const fileio::NewFolder::Sync sync =
        request.working_copy ? fileio::NewFolder::Sync::kNone : fileio::NewFolder::Sync::kToDisk;
    if (!WriteNewFolder(written, request.path, failure, sync)) {
      return Failed(std::move(result), failure);
    }
    return result;
  }
  if (archive != ArchiveKind::kNone) {
    result.pictures = Pictures(written, *format);
    PackOutputFailure failure;
    std::string bytes;
    // The archive is dated now. MakeArchive writes its reason straight into the failure, and the
    // kind and path are filled in after it.
    if (!MakeArchive(written.files, archive, static_cast<long long>(std::time(nullptr)), bytes,
                     failure.reason)) {
      failure.kind = PackOutputFailure::Kind::kArchive;
      failure.path = request.path;
      return Failed(std::move(result), failure);
    }
    return Deliver(std::move(result), std::move(bytes), request.path);
  }
  // A list alone: its pictures stay where they are.
  return Deliver(std::move(result), std::move(written.files[0].bytes), request.path);
}

}  // namespace emoconv
