// SPDX-License-Identifier: MIT
#include "packs/pipeline/open_pack.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "fileio/regular_file.h"
#include "packs/model/pack_text.h"
#include "packs/pipeline/pack_formats.h"
#include "packs/readers/pack_readers.h"
#include "packs/sources/archive_files.h"
#include "packs/sources/folder_files.h"

namespace emoconv {
namespace {

constexpr std::size_t kHeadSize = 4096;

/// How many files found by their ending are looked into for a list the program wrote: those
/// directly in the pack's top folder, and no more than this.
constexpr std::size_t kContentCandidates = 8;

/// The first bytes of the file the user named at `path`, for telling its format; none when it
/// is no regular file or cannot be read.
std::string ReadHead(const std::string& path) {
  fileio::RegularFileRead head =
      fileio::ReadRegularFileHead(AT_FDCWD, path, kHeadSize, fileio::LastLink::kFollow);
  return head.result == fileio::RegularFileRead::Result::kRead ? std::move(head.bytes)
                                                               : std::string();
}

std::size_t Depth(const std::string& name) {
  return static_cast<std::size_t>(std::count(name.begin(), name.end(), '/'));
}

/// Finds the definition file in `names`, the shallowest first, of the format `wanted` if any:
/// by its name, else a list the program wrote, by its ending and first bytes. `others` gets
/// every other file that its name makes a definition file, of any format, which is not read.
std::optional<std::string> FindDefinitionFile(const PackFiles& files,
                                              const std::vector<std::string>& names,
                                              std::optional<PackFormat> wanted, PackFormat& format,
                                              std::vector<std::string>& others) {
  std::optional<std::string> best;
  std::size_t best_depth = 0;
  for (const std::string& name : names) {
    const std::optional<PackFormat> by_name = FormatByFileName(NameOfPath(name));
    if (!by_name) continue;
    const std::size_t depth = Depth(name);
    if ((wanted && *by_name != *wanted) || (best && depth >= best_depth)) {
      others.push_back(name);
      continue;
    }
    if (best) others.push_back(*best);
    best = name;
    best_depth = depth;
    format = *by_name;
  }
  if (best) {
    std::sort(others.begin(), others.end());
    return best;
  }
  others.clear();
  std::size_t looked_into = 0;
  for (const PackFormatEntry& entry : PackFormats()) {
    if (entry.content_ending.empty() || (wanted && entry.format != *wanted)) continue;
    for (const std::string& name : names) {
      if (Depth(name) > 0 || name.size() <= entry.content_ending.size() ||
          LowerAscii(name.substr(name.size() - entry.content_ending.size())) !=
              entry.content_ending) {
        continue;
      }
      if (++looked_into > kContentCandidates) return std::nullopt;
      const PackFiles::Read read = files.ReadFile(name, kPackDefinitionFileLimit);
      if (read.result != PackFiles::Read::Result::kRead) continue;
      if (entry.looks_like(std::string_view(read.bytes).substr(0, kHeadSize))) {
        format = entry.format;
        return name;
      }
    }
  }
  return std::nullopt;
}

/// The first `kPackSkippedNamed` findings of `skipped`, and one that counts the rest: an
/// archive of 100,000 entries left out is told in a hundred lines.
std::vector<PackFinding> FirstNamed(std::vector<PackFinding> skipped) {
  if (skipped.size() <= kPackSkippedNamed) return skipped;
  PackFinding more;
  more.kind = PackFindingKind::kMoreSkipped;
  more.count = skipped.size() - kPackSkippedNamed;
  skipped.resize(kPackSkippedNamed);
  skipped.push_back(std::move(more));
  return skipped;
}

/// The format of a pack in which no definition file was found: Mastodon's for a tar in gzip
/// holding a picture that `tootctl emoji import` takes, as the server reads such an archive
/// whatever its name; else a bare folder of pictures, the general form, which gives the same
/// emoticons.
PackFormat PicturesAloneFormat(const std::vector<std::string>& names, bool gzip_tar) {
  if (gzip_tar) {
    for (const std::string& name : names) {
      if (MastodonFileKind(name) == MastodonFile::kEmoji) return PackFormat::kMastodon;
    }
  }
  return PackFormat::kFolder;
}

/// Opens the pack of `files`; `gzip_tar` tells whether they come from a tar in gzip.
std::optional<OpenedPack> OpenFiles(std::unique_ptr<PackFiles> files,
                                    std::vector<PackFinding> skipped, bool gzip_tar,
                                    const std::string& shown, std::optional<PackFormat> forced,
                                    PackFailure& failure) {
  OpenedPack opened;
  // Cut before the definition files not read are told, which are no entry left out.
  opened.skipped = FirstNamed(std::move(skipped));
  const std::vector<std::string> names = files->List();
  std::vector<std::string> others;
  if (forced && FormatEntry(*forced).pictures_alone) {
    opened.format = *forced;
  } else if (std::optional<std::string> file =
                 FindDefinitionFile(*files, names, forced, opened.format, others)) {
    opened.definition_file = std::move(*file);
    if (!others.empty()) {
      PackFinding finding;
      finding.kind = PackFindingKind::kDefinitionFilesNotRead;
      finding.place.file = opened.definition_file;
      finding.detail = std::string(PackFormatName(opened.format));
      finding.files = std::move(others);
      opened.skipped.push_back(std::move(finding));
    }
  } else if (forced) {
    failure = {PackFailure::Kind::kNotAPack, shown, 0, std::string(PackFormatName(*forced))};
    return std::nullopt;
  } else {
    opened.format = PicturesAloneFormat(names, gzip_tar);
  }
  opened.files = std::move(files);
  return opened;
}

/// Opens the pack of an archive's files, shown as `shown`.
std::optional<OpenedPack> OpenArchive(ArchiveFiles archive, const std::string& shown,
                                      std::optional<PackFormat> forced, PackFailure& failure) {
  std::vector<PackFinding> skipped = archive.skipped();
  const bool gzip_tar = archive.gzip_tar();
  return OpenFiles(std::make_unique<ArchiveFiles>(std::move(archive)), std::move(skipped), gzip_tar,
                   shown, forced, failure);
}

}  // namespace

std::optional<OpenedPack> OpenArchiveBytes(std::string_view bytes, const std::string& shown,
                                           std::optional<PackFormat> forced, PackFailure& failure,
                                           const ArchiveLimits& limits) {
  std::optional<ArchiveFiles> archive = ArchiveFiles::FromBytes(bytes, shown, failure, limits);
  if (!archive) return std::nullopt;
  return OpenArchive(std::move(*archive), shown, forced, failure);
}

std::optional<OpenedPack> OpenPack(const std::string& path, std::optional<PackFormat> forced,
                                   PackFailure& failure) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    const int error = errno;
    failure = {PackFailure::Kind::kCannotOpen, path, 0, std::strerror(error), error};
    return std::nullopt;
  }
  if (S_ISDIR(status.st_mode)) {
    auto files = std::make_unique<FolderFiles>(path);
    if (files->too_many()) {
      failure = {PackFailure::Kind::kTooManyFiles, path, 0, {}};
      return std::nullopt;
    }
    std::vector<PackFinding> skipped = files->skipped();
    return OpenFiles(std::move(files), std::move(skipped), false, path, forced, failure);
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
    return OpenArchive(std::move(*archive), path, forced, failure);
  }
  OpenedPack opened;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  opened.files = std::make_unique<FolderFiles>(folder);
  opened.definition_file = name;
  opened.single_file = true;
  opened.format = forced ? *forced : DetectFileFormat(name, head);
  if (FormatEntry(opened.format).pictures_alone) {
    failure = {PackFailure::Kind::kNotAPack, path, 0, std::string(PackFormatName(opened.format))};
    return std::nullopt;
  }
  return opened;
}

PackReading ReadPack(const OpenedPack& opened) {
  PackReading reading;
  reading.findings = opened.skipped;
  reading.pack.format = opened.format;
  FormatEntry(opened.format).reader(*opened.files, opened.definition_file, reading);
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
