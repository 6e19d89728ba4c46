// SPDX-License-Identifier: MIT
#include "cli/pack_write.h"

#include <cerrno>
#include <ctime>
#include <string_view>
#include <utility>

#include "cli/pack_write_messages.h"
#include "cli/terminal_text.h"
#include "packs/html_sheet.h"
#include "packs/pack_archive.h"
#include "packs/pack_output.h"

namespace emoconv::cli {
namespace {

constexpr std::string_view kSheet = "html";

struct NamedFormat {
  std::string_view name;
  PackFormat format;
};

constexpr NamedFormat kWritable[] = {
    {"pidgin", PackFormat::kPidgin},   {"adium", PackFormat::kAdium},
    {"xmpp", PackFormat::kXmpp},       {"kde", PackFormat::kKde},
    {"miranda", PackFormat::kMiranda}, {"phpbb", PackFormat::kPhpbb},
    {"zelvo", PackFormat::kZelvo},     {"definitions", PackFormat::kDefinitions},
};

const NamedFormat* FormatNamed(std::string_view name) {
  for (const NamedFormat& format : kWritable) {
    if (format.name == name) return &format;
  }
  return nullptr;
}

// A list needs no pictures beside it to be of use: it can go to a file or standard output alone.
bool IsList(PackFormat format) {
  return format == PackFormat::kZelvo || format == PackFormat::kDefinitions;
}

PackInfo WithDefaults(PackInfo info, const PackInfo& defaults) {
  if (info.name.empty()) info.name = defaults.name;
  if (info.author.empty()) info.author = defaults.author;
  if (info.description.empty()) info.description = defaults.description;
  if (info.version.empty()) info.version = defaults.version;
  return info;
}

int Failed(const PackOutputFailure& failure, std::FILE* messages) {
  std::fprintf(messages, "%s\n", PackOutputFailureText(failure).c_str());
  return 1;
}

bool WriteToStream(const std::string& bytes, std::FILE* out) {
  return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
}

}  // namespace

std::string WritableFormatNames() {
  std::string names;
  for (const NamedFormat& format : kWritable) names += std::string(format.name) + ", ";
  return names + std::string(kSheet);
}

bool IsWritableFormat(const std::string& name) { return name == kSheet || FormatNamed(name); }

int WritePackAs(const Pack& pack, const PackFiles& files, const PackWriteRequest& request,
                const std::vector<std::vector<std::string>>& findings,
                PictureBytesInspector& inspector, std::FILE* out, std::FILE* messages) {
  Pack named = pack;
  named.info = WithDefaults(pack.info, request.defaults);
  const std::string target = request.pack_dir      ? *request.pack_dir
                             : request.output_path ? *request.output_path
                                                   : "(standard output)";
  if (request.format == kSheet) {
    const std::string page = HtmlSheet(named, files, inspector, findings);
    PackOutputFailure failure;
    if (request.output_path) {
      if (!WriteWholeFile(page, *request.output_path, failure)) return Failed(failure, messages);
    } else if (!WriteToStream(page, out)) {
      failure.kind = PackOutputFailure::Kind::kWrite;
      failure.path = target;
      failure.number = errno;
      return Failed(failure, messages);
    }
    return 0;
  }

  const NamedFormat* format = FormatNamed(request.format);
  if (!format) {
    std::fprintf(messages, "%s\n",
                 UnknownWriteFormat(request.format, WritableFormatNames()).c_str());
    return 2;
  }
  const ArchiveKind archive =
      request.output_path ? ArchiveKindOfName(*request.output_path) : ArchiveKind::kNone;
  if (!request.pack_dir && archive == ArchiveKind::kNone && !IsList(format->format)) {
    std::fprintf(messages, "%s\n", PackNeedsFolderOrArchive(format->name).c_str());
    return 2;
  }

  WriteSettings settings;
  settings.network_value = request.network_value;
  settings.inspector = &inspector;
  if (archive != ArchiveKind::kNone)
    settings.archive_folder = PackFolderName(format->format, named.info);
  WrittenPack written = WritePack(named, format->format, files, settings);
  for (const WriteNote& note : written.notes) {
    std::fprintf(messages, "%s: %s\n", EscapeControls(target).c_str(),
                 WriteNoteText(note, format->name).c_str());
  }

  PackOutputFailure failure;
  std::size_t pictures = written.files.size() - 1;
  if (request.pack_dir) {
    if (!WritePackFolder(written, *request.pack_dir, failure)) return Failed(failure, messages);
  } else if (archive != ArchiveKind::kNone) {
    std::string bytes;
    if (!ArchiveFiles(written.files, archive, static_cast<long long>(std::time(nullptr)), bytes,
                      failure.reason)) {
      failure.kind = PackOutputFailure::Kind::kArchive;
      failure.path = target;
      return Failed(failure, messages);
    }
    if (!WriteWholeFile(bytes, *request.output_path, failure)) return Failed(failure, messages);
  } else {
    // A list alone: its pictures stay where they are.
    pictures = 0;
    if (request.output_path) {
      if (!WriteWholeFile(written.files[0].bytes, *request.output_path, failure)) {
        return Failed(failure, messages);
      }
    } else if (!WriteToStream(written.files[0].bytes, out)) {
      failure.kind = PackOutputFailure::Kind::kWrite;
      failure.path = target;
      failure.number = errno;
      return Failed(failure, messages);
    }
  }
  std::fprintf(
      messages, "%s\n",
      PackWrittenSummary(target, written.emoticons, written.texts, pictures, written.notes.size())
          .c_str());
  return 0;
}

}  // namespace emoconv::cli
