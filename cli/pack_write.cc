// SPDX-License-Identifier: MIT
#include "cli/pack_write.h"

#include <cerrno>
#include <string_view>

#include "cli/pack_write_messages.h"
#include "conversion/control_characters.h"
#include "packs/pipeline/pack_export.h"
#include "packs/pipeline/pack_formats.h"

namespace emoconv::cli {
namespace {

// Each of the four fields is taken from `defaults` only where the pack's own is empty. `info`
// arrives by value, so the pack itself is not changed.
PackInfo WithDefaults(PackInfo info, const PackInfo& defaults) {
  if (info.name.empty()) info.name = defaults.name;
  if (info.author.empty()) info.author = defaults.author;
  if (info.description.empty()) info.description = defaults.description;
  if (info.version.empty()) info.version = defaults.version;
  return info;
}

// Prints the failure's sentence and gives status 1, with no texts counted as written.
PackWriteOutcome Failed(const PackOutputFailure& failure, std::FILE* messages) {
  std::fprintf(messages, "%s\n", PackOutputFailureText(failure).c_str());
  return {1, 0};
}

// A note about an emoticon is said at the emoticon's place in the pack read; one about the pack
// as a whole, at the written pack.
std::string NotePlace(const WriteNote& note, const Pack& pack, const PackWriteRequest& request,
                      const std::string& target) {
  // A note about the pack's info, or one whose emoticon index lies past the pack's emoticons, is
  // placed at the written target. Every other note is placed at its emoticon's place in the pack
  // read.
  if (note.kind == WriteNoteKind::kInfoChanged || note.emoticon >= pack.emoticons.size()) {
    return EscapeControls(target);
  }
  return EscapeControls(PackPlaceText(pack.emoticons[note.emoticon].place, request.naming));
}

}  // namespace

std::vector<std::string> WriteNoteLines(const Pack& pack, const PackFiles& files,
                                        const PackWriteRequest& request,
                                        PictureBytesInspector& inspector) {
  std::vector<std::string> lines;
  // An unknown format, or one with no writer, gives no lines. The pack gets the same defaults
  // WritePackAs fills in, so the notes match what a real write would say.
  const std::optional<PackFormat> format = PackFormatNamed(request.format);
  if (!format || FormatEntry(*format).writer == nullptr) return lines;
  Pack named = pack;
  named.info = WithDefaults(pack.info, request.defaults);
  WriteSettings settings;
  settings.network_value = request.network_value;
  settings.inspector = &inspector;
  const WrittenPack written = WriteFormat(named, *format, files, settings);
  for (const WriteNote& note : written.notes) {
    // The target is named "(FORMAT pack)", because no path is written to.
    lines.push_back(NotePlace(note, pack, request, "(" + request.format + " pack)") + ": " +
                    WriteNoteText(note, request.format));
  }
  return lines;
}

PackWriteOutcome WritePackAs(const Pack& pack, const PackFiles& files,
                             const PackWriteRequest& request,
                             const std::vector<std::vector<std::string>>& findings,
                             PictureBytesInspector& inspector, bool summary, std::FILE* out,
                             std::FILE* messages) {
  // The sheet with --pack-dir is refused with status 2 before anything is exported.
  if (request.format == kSheetFormatName && request.pack_dir) {
    std::fprintf(messages, "%s\n", std::string(kSheetIsOneFile).c_str());
    return {2, 0};
  }
  Pack named = pack;
  named.info = WithDefaults(pack.info, request.defaults);
  ExportRequest export_request;
  export_request.format = request.format;
  export_request.to_folder = request.pack_dir.has_value();
  // A pack folder wins over -o. An empty path means the bytes come back here for `out`, and the
  // target is then called standard output.
  export_request.path = request.pack_dir ? *request.pack_dir : request.output_path.value_or("");
  export_request.network_value = request.network_value;
  export_request.findings = findings;
  const std::string target =
      export_request.path.empty() ? std::string("(standard output)") : export_request.path;

  const ExportResult result = ExportPack(named, files, export_request, inspector);
  // Notes are printed before the status is looked at, so they appear even when the export fails.
  for (const WriteNote& note : result.notes) {
    const std::string line =
        NotePlace(note, pack, request, target) + ": " + WriteNoteText(note, request.format);
    std::fprintf(messages, "%s\n", EscapeControls(line).c_str());
  }
  switch (result.status) {
    case ExportResult::Status::kUnknownFormat:
      std::fprintf(messages, "%s\n",
                   UnknownWriteFormat(request.format,
                                      WritableFormatNames() + ", " + std::string(kSheetFormatName))
                       .c_str());
      return {2, 0};
    case ExportResult::Status::kNeedsFolderOrArchive:
      std::fprintf(messages, "%s\n", PackNeedsFolderOrArchive(request.format).c_str());
      return {2, 0};
    case ExportResult::Status::kFailed:
      return Failed(result.failure, messages);
    case ExportResult::Status::kWritten:
      break;
  }
  // Only without a path are the bytes written here. A short write or a failed flush is reported as
  // a write failure carrying errno.
  if (export_request.path.empty() &&
      (std::fwrite(result.bytes.data(), 1, result.bytes.size(), out) != result.bytes.size() ||
       std::fflush(out) != 0)) {
    PackOutputFailure failure;
    failure.kind = PackOutputFailure::Kind::kWrite;
    failure.path = target;
    failure.number = errno;
    return Failed(failure, messages);
  }
  if (summary) {
    std::fprintf(messages, "%s\n",
                 PackWrittenSummary(target, result.emoticons, result.texts, result.pictures,
                                    result.notes.size())
                     .c_str());
  }
  // Status 0, with the count of texts written for the caller's last line.
  return {0, result.texts};
}

}  // namespace emoconv::cli
