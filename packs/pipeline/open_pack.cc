// SPDX-License-Identifier: MIT
#include "packs/pipeline/open_pack.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "fileio/regular_file.h"
#include "packs/model/pack_text.h"
#include "packs/readers/pack_readers.h"
#include "packs/sources/archive_files.h"
#include "packs/sources/folder_files.h"

namespace emoconv {
namespace {

constexpr std::size_t kHeadSize = 4096;

constexpr std::array<std::pair<std::string_view, PackFormat>, 9> kNames = {{
    {"definitions", PackFormat::kDefinitions},
    {"zelvo", PackFormat::kZelvo},
    {"pidgin", PackFormat::kPidgin},
    {"adium", PackFormat::kAdium},
    {"xmpp", PackFormat::kXmpp},
    {"kde", PackFormat::kKde},
    {"miranda", PackFormat::kMiranda},
    {"phpbb", PackFormat::kPhpbb},
    {"folder", PackFormat::kFolder},
}};

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

/// The format that a file of this name always has, if any.
std::optional<PackFormat> FormatByName(std::string_view name) {
  const std::string lower = LowerAscii(name);
  if (name == "theme") return PackFormat::kPidgin;
  if (lower == "emoticons.plist") return PackFormat::kAdium;
  if (lower == "icondef.xml") return PackFormat::kXmpp;
  if (lower == "emoticons.xml") return PackFormat::kKde;
  if (EndsWith(lower, ".msl") || EndsWith(lower, ".asl")) return PackFormat::kMiranda;
  if (EndsWith(lower, ".pak")) return PackFormat::kPhpbb;
  return std::nullopt;
}

/// Whether the beginning of a file reads as the messenger's records: three lines each, the
/// third a picture's file name.
bool LooksLikeMessengerList(std::string_view head) {
  std::vector<std::string_view> lines;
  ForEachPackLine(head, [&lines](std::string_view line, std::size_t) { lines.push_back(line); });
  if (head.size() == kHeadSize && !lines.empty()) lines.pop_back();  // cut short
  if (lines.size() < 3) return false;
  for (std::size_t i = 2; i < lines.size(); i += 3) {
    if (!HasPictureExtension(lines[i]) || lines[i].find(',') != std::string_view::npos) {
      return false;
    }
    if (lines[i - 2].find(',') != std::string_view::npos) return false;
  }
  return true;
}

/// The first bytes of the file the user named at `path`, for telling its format; none when it
/// is no regular file or cannot be read.
std::string ReadHead(const std::string& path) {
  fileio::RegularFileRead head =
      fileio::ReadRegularFileHead(AT_FDCWD, path, kHeadSize, fileio::LastLink::kFollow);
  return head.result == fileio::RegularFileRead::Result::kRead ? std::move(head.bytes)
                                                               : std::string();
}

/// Finds the definition file of `format` in `files`, the shallowest first; for a bare folder,
/// whether it holds pictures.
std::optional<std::string> FindDefinitionFile(const std::vector<std::string>& names,
                                              std::optional<PackFormat> wanted,
                                              PackFormat& format) {
  std::optional<std::string> best;
  std::size_t best_depth = 0;
  for (const std::string& name : names) {
    const std::optional<PackFormat> by_name = FormatByName(NameOfPath(name));
    if (!by_name || (wanted && *by_name != *wanted)) continue;
    const std::size_t depth = static_cast<std::size_t>(std::count(name.begin(), name.end(), '/'));
    if (!best || depth < best_depth) {
      best = name;
      best_depth = depth;
      format = *by_name;
    }
  }
  return best;
}

std::optional<OpenedPack> OpenFiles(std::unique_ptr<PackFiles> files,
                                    std::vector<PackFinding> skipped, const std::string& shown,
                                    std::optional<PackFormat> forced, PackFailure& failure) {
  OpenedPack opened;
  const std::vector<std::string> names = files->List();
  if (forced == PackFormat::kFolder) {
    opened.format = PackFormat::kFolder;
  } else if (std::optional<std::string> file = FindDefinitionFile(names, forced, opened.format)) {
    opened.definition_file = std::move(*file);
  } else if (forced) {
    failure = {PackFailure::Kind::kNotAPack, shown, 0, std::string(PackFormatName(*forced))};
    return std::nullopt;
  } else {
    opened.format = PackFormat::kFolder;
  }
  opened.files = std::move(files);
  opened.skipped = std::move(skipped);
  return opened;
}

}  // namespace

std::optional<PackFormat> PackFormatNamed(std::string_view name) {
  for (const auto& [known, format] : kNames) {
    if (known == name) return format;
  }
  return std::nullopt;
}

std::string_view PackFormatName(PackFormat format) {
  for (const auto& [known, each] : kNames) {
    if (each == format) return known;
  }
  return {};
}

PackFormat DetectFileFormat(std::string_view name, std::string_view head) {
  if (const std::optional<PackFormat> by_name = FormatByName(name)) return *by_name;
  const std::string_view start = head.substr(0, 1024);
  if (start.substr(0, 8) == "bplist00" || start.find("<plist") != std::string_view::npos) {
    return PackFormat::kAdium;
  }
  if (start.find("<icondef") != std::string_view::npos) return PackFormat::kXmpp;
  if (start.find("<messaging-emoticon-map") != std::string_view::npos) return PackFormat::kKde;
  if (LooksLikeMessengerList(head)) return PackFormat::kZelvo;
  return PackFormat::kDefinitions;
}

std::optional<OpenedPack> OpenArchiveBytes(std::string_view bytes, const std::string& shown,
                                           std::optional<PackFormat> forced, PackFailure& failure,
                                           const ArchiveLimits& limits) {
  std::optional<ArchiveFiles> archive = ArchiveFiles::FromBytes(bytes, shown, failure, limits);
  if (!archive) return std::nullopt;
  std::vector<PackFinding> skipped = archive->skipped();
  return OpenFiles(std::make_unique<ArchiveFiles>(std::move(*archive)), std::move(skipped), shown,
                   forced, failure);
}

std::optional<OpenedPack> OpenPack(const std::string& path, std::optional<PackFormat> forced,
                                   PackFailure& failure) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    failure = {PackFailure::Kind::kCannotOpen, path, 0, std::strerror(errno)};
    return std::nullopt;
  }
  if (S_ISDIR(status.st_mode)) {
    auto files = std::make_unique<FolderFiles>(path);
    if (files->too_many()) {
      failure = {PackFailure::Kind::kTooManyFiles, path, 0, {}};
      return std::nullopt;
    }
    std::vector<PackFinding> skipped = files->skipped();
    return OpenFiles(std::move(files), std::move(skipped), path, forced, failure);
  }
  if (!S_ISREG(status.st_mode)) {
    failure = {PackFailure::Kind::kCannotOpen, path, 0, "not a regular file"};
    return std::nullopt;
  }
  const std::string head = ReadHead(path);
  const std::string name(NameOfPath(path));
  if (LooksLikeArchive(name, head) && forced != PackFormat::kDefinitions &&
      forced != PackFormat::kZelvo) {
    std::optional<ArchiveFiles> archive = ArchiveFiles::Open(path, path, failure);
    if (!archive) return std::nullopt;
    std::vector<PackFinding> skipped = archive->skipped();
    return OpenFiles(std::make_unique<ArchiveFiles>(std::move(*archive)), std::move(skipped), path,
                     forced, failure);
  }
  OpenedPack opened;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  opened.files = std::make_unique<FolderFiles>(folder);
  opened.definition_file = name;
  opened.single_file = true;
  opened.format = forced ? *forced : DetectFileFormat(name, head);
  if (opened.format == PackFormat::kFolder) {
    failure = {PackFailure::Kind::kNotAPack, path, 0, "folder"};
    return std::nullopt;
  }
  return opened;
}

PackReading ReadPack(const OpenedPack& opened) {
  PackReading reading;
  reading.findings = opened.skipped;
  using Reader = bool (*)(const PackFiles&, const std::string&, PackReading&);
  Reader reader = &ReadDefinitionList;
  switch (opened.format) {
    case PackFormat::kDefinitions:
      reader = &ReadDefinitionList;
      break;
    case PackFormat::kZelvo:
      reader = &ReadMessengerList;
      break;
    case PackFormat::kPidgin:
      reader = &ReadPidginTheme;
      break;
    case PackFormat::kAdium:
      reader = &ReadAdiumPlist;
      break;
    case PackFormat::kXmpp:
      reader = &ReadXmppIcondef;
      break;
    case PackFormat::kKde:
      reader = &ReadKdeEmoticons;
      break;
    case PackFormat::kMiranda:
      reader = &ReadMirandaSet;
      break;
    case PackFormat::kPhpbb:
      reader = &ReadPhpbbPak;
      break;
    case PackFormat::kFolder:
      reader = &ReadPictureFolder;
      break;
  }
  reader(*opened.files, opened.definition_file, reading);
  return reading;
}

bool IsPackPath(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  if (S_ISDIR(status.st_mode)) return true;
  if (!S_ISREG(status.st_mode)) return false;
  const std::string head = ReadHead(path);
  const std::string_view name = NameOfPath(path);
  return LooksLikeArchive(name, head) || DetectFileFormat(name, head) != PackFormat::kDefinitions;
}

}  // namespace emoconv
