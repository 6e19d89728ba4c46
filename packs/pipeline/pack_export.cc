// SPDX-License-Identifier: MIT
#include "packs/pipeline/pack_export.h"

#include <absl/container/flat_hash_set.h>

#include <ctime>
#include <utility>

#include "packs/writers/html_sheet.h"
#include "packs/output/pack_archive.h"

namespace emoconv {
namespace {

// A list is of use without its pictures beside it: it can go to a file alone.
bool IsList(PackFormat format) {
  return format == PackFormat::kZelvo || format == PackFormat::kDefinitions;
}

ExportResult Failed(ExportResult result, PackOutputFailure failure) {
  result.status = ExportResult::Status::kFailed;
  result.failure = std::move(failure);
  return result;
}

// Into the file `path`, or into the result's bytes when there is none.
ExportResult Deliver(ExportResult result, std::string bytes, const std::string& path) {
  if (path.empty()) {
    result.bytes = std::move(bytes);
    return result;
  }
  PackOutputFailure failure;
  if (!WriteWholeFile(bytes, path, failure)) return Failed(std::move(result), failure);
  return result;
}

}  // namespace

const std::vector<std::pair<std::string_view, PackFormat>>& WritableFormats() {
  static const std::vector<std::pair<std::string_view, PackFormat>> formats = {
      {"pidgin", PackFormat::kPidgin},   {"adium", PackFormat::kAdium},
      {"xmpp", PackFormat::kXmpp},       {"kde", PackFormat::kKde},
      {"miranda", PackFormat::kMiranda}, {"phpbb", PackFormat::kPhpbb},
      {"zelvo", PackFormat::kZelvo},     {"definitions", PackFormat::kDefinitions},
  };
  return formats;
}

ExportResult ExportPack(const Pack& pack, const PackFiles& files, const ExportRequest& request,
                        PictureBytesInspector& inspector) {
  ExportResult result;
  if (request.format == kSheetFormatName) {
    result.emoticons = pack.emoticons.size();
    absl::flat_hash_set<std::string_view> pictures;
    for (const PackEmoticon& emoticon : pack.emoticons) {
      result.texts += emoticon.texts.size();
      pictures.insert(emoticon.picture);
    }
    result.pictures = pictures.size();
    return Deliver(std::move(result), HtmlSheet(pack, files, inspector, request.findings),
                   request.path);
  }
  const auto* format = [&]() -> const std::pair<std::string_view, PackFormat>* {
    for (const auto& known : WritableFormats()) {
      if (known.first == request.format) return &known;
    }
    return nullptr;
  }();
  if (!format) {
    result.status = ExportResult::Status::kUnknownFormat;
    return result;
  }
  const ArchiveKind archive =
      request.to_folder ? ArchiveKind::kNone : ArchiveKindOfName(request.path);
  if (!request.to_folder && archive == ArchiveKind::kNone && !IsList(format->second)) {
    result.status = ExportResult::Status::kNeedsFolderOrArchive;
    return result;
  }

  WriteSettings settings;
  settings.network_value = request.network_value;
  settings.inspector = &inspector;
  if (archive != ArchiveKind::kNone) {
    settings.archive_folder = PackFolderName(format->second, pack.info);
  }
  WrittenPack written = WritePack(pack, format->second, files, settings);
  result.notes = std::move(written.notes);
  result.emoticons = written.emoticons;
  result.texts = written.texts;
  if (request.to_folder) {
    result.pictures = written.files.size() - 1;
    PackOutputFailure failure;
    if (!WriteNewFolder(written, request.path, failure)) return Failed(std::move(result), failure);
    return result;
  }
  if (archive != ArchiveKind::kNone) {
    result.pictures = written.files.size() - 1;
    PackOutputFailure failure;
    std::string bytes;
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
