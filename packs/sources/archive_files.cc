// SPDX-License-Identifier: MIT
#include "packs/sources/archive_files.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "packs/model/pack_text.h"

namespace emoconv {
namespace {

using ArchivePointer = std::unique_ptr<archive, int (*)(archive*)>;

ArchivePointer NewReader() {
  ArchivePointer reader(archive_read_new(), &archive_read_free);
  archive_read_support_format_zip(reader.get());
  archive_read_support_format_tar(reader.get());
  archive_read_support_format_gnutar(reader.get());
  archive_read_support_filter_gzip(reader.get());
  archive_read_support_filter_bzip2(reader.get());
  archive_read_support_filter_xz(reader.get());
  return reader;
}

std::string ArchiveError(archive* reader) {
  const char* text = archive_error_string(reader);
  return text != nullptr ? text : "unknown error";
}

}  // namespace

std::optional<ArchiveFiles> ArchiveFiles::Open(const std::string& path, const std::string& shown,
                                               PackFailure& failure, const ArchiveLimits& limits) {
  ArchivePointer reader = NewReader();
  if (archive_read_open_filename(reader.get(), path.c_str(), 64 * 1024) != ARCHIVE_OK) {
    failure = {PackFailure::Kind::kBrokenArchive, shown, 0, ArchiveError(reader.get())};
    return std::nullopt;
  }
  return Unpack(reader.get(), shown, failure, limits);
}

std::optional<ArchiveFiles> ArchiveFiles::FromBytes(std::string_view bytes,
                                                    const std::string& shown, PackFailure& failure,
                                                    const ArchiveLimits& limits) {
  ArchivePointer reader = NewReader();
  if (archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
    failure = {PackFailure::Kind::kBrokenArchive, shown, 0, ArchiveError(reader.get())};
    return std::nullopt;
  }
  return Unpack(reader.get(), shown, failure, limits);
}

std::optional<ArchiveFiles> ArchiveFiles::Unpack(archive* reader, const std::string& shown,
                                                 PackFailure& failure,
                                                 const ArchiveLimits& limits) {
  ArchiveFiles files;
  std::size_t total = 0;
  std::size_t entries = 0;
  archive_entry* entry = nullptr;
  while (true) {
    const int status = archive_read_next_header(reader, &entry);
    if (status == ARCHIVE_EOF) break;
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      failure = {PackFailure::Kind::kBrokenArchive, shown, 0, ArchiveError(reader)};
      return std::nullopt;
    }
    if (++entries > limits.entries) {
      failure = {PackFailure::Kind::kTooManyFiles, shown, 0, {}};
      return std::nullopt;
    }
    const char* utf8 = archive_entry_pathname_utf8(entry);
    const char* raw = utf8 != nullptr ? utf8 : archive_entry_pathname(entry);
    const std::string raw_path = raw != nullptr ? PackTextAsUtf8(raw).value_or(raw) : "";
    const mode_t type = archive_entry_filetype(entry);
    if (type == AE_IFDIR) continue;
    const std::optional<std::string> inside = PathInPack("", raw_path);
    if (!inside) {
      files.skipped_.push_back(SkippedEntry(raw_path, "path"));
      continue;
    }
    if (type == AE_IFLNK || archive_entry_hardlink(entry) != nullptr) {
      files.skipped_.push_back(SkippedEntry(*inside, "link"));
      continue;
    }
    if (type != AE_IFREG) {
      files.skipped_.push_back(SkippedEntry(*inside, "special"));
      continue;
    }
    std::string bytes;
    char buffer[64 * 1024];
    while (true) {
      const la_ssize_t got = archive_read_data(reader, buffer, sizeof buffer);
      if (got < 0) {
        failure = {PackFailure::Kind::kBrokenArchive, shown, 0, ArchiveError(reader)};
        return std::nullopt;
      }
      if (got == 0) break;
      total += static_cast<std::size_t>(got);
      if (total > limits.total_size ||
          bytes.size() + static_cast<std::size_t>(got) > limits.file_size) {
        failure = {PackFailure::Kind::kTooLarge, shown, 0, {}};
        return std::nullopt;
      }
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
    const auto [place, fresh] = files.files_.try_emplace(*inside, std::move(bytes));
    if (fresh) {
      files.names_.push_back(*inside);
    } else {
      // The archive holds the path twice: the first copy stays, as in the listing.
      files.skipped_.push_back(SkippedEntry(*inside, "twice"));
    }
  }
  std::sort(files.names_.begin(), files.names_.end());
  return files;
}

PackFiles::Read ArchiveFiles::ReadFile(std::string_view path, std::size_t limit) const {
  Read read;
  const auto found = files_.find(std::string(path));
  if (found == files_.end()) {
    read.result = Read::Result::kMissing;
  } else if (found->second.size() > limit) {
    read.result = Read::Result::kTooLarge;
  } else {
    read.bytes = found->second;
  }
  return read;
}

bool LooksLikeArchive(std::string_view name, std::string_view bytes) {
  const std::string lower = LowerAscii(name);
  for (std::string_view extension :
       {".zip", ".tar", ".tgz", ".tar.gz", ".jisp", ".tar.bz2", ".tar.xz"}) {
    if (lower.size() > extension.size() &&
        std::string_view(lower).substr(lower.size() - extension.size()) == extension) {
      return true;
    }
  }
  if (bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4)) return true;
  if (bytes.substr(0, 2) == "\x1F\x8B") return true;
  return bytes.size() > 262 && bytes.substr(257, 5) == "ustar";
}

}  // namespace emoconv
