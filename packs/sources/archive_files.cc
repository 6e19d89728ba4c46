// SPDX-License-Identifier: MIT
#include "packs/sources/archive_files.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "fileio/regular_file.h"
#include "packs/model/pack_text.h"

namespace emoconv {
namespace {

using ArchivePointer = std::unique_ptr<archive, int (*)(archive*)>;

/// Only the formats and the one compression that packs come in: every decoder more is more
/// of a stranger's bytes to run through, and bzip2 alone takes seconds for 128 MiB.
ArchivePointer NewReader() {
  ArchivePointer reader(archive_read_new(), &archive_read_free);
  archive_read_support_format_zip(reader.get());
  archive_read_support_format_tar(reader.get());
  archive_read_support_format_gnutar(reader.get());
  archive_read_support_filter_gzip(reader.get());
  return reader;
}

std::string ArchiveError(archive* reader) {
  const char* text = archive_error_string(reader);
  return text != nullptr ? text : "unknown error";
}

/// The compression or archive format that `head`, the first bytes of a file, begin with when
/// it is one packs do not come in; empty for any other.
std::string_view RefusedKind(std::string_view head) {
  static constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
      {"BZh", "bzip2"},
      {"\xFD\x37zXZ", "xz"},
      {"\x28\xB5\x2F\xFD", "zstd"},
      {"\x04\x22\x4D\x18", "lz4"},
      {"7z\xBC\xAF\x27\x1C", "7-Zip"},
      {"Rar!", "RAR"},
  };
  for (const auto& [magic, kind] : kKinds) {
    if (head.substr(0, magic.size()) == magic) return kind;
  }
  return {};
}

/// The failure of an archive that could not be opened, whose file begins with `head`.
PackFailure OpenFailure(archive* reader, std::string_view head, const std::string& shown) {
  const std::string_view kind = RefusedKind(head);
  if (!kind.empty()) return {PackFailure::Kind::kRefusedCompression, shown, 0, std::string(kind)};
  return {PackFailure::Kind::kBrokenArchive, shown, 0, ArchiveError(reader)};
}

/// The compression of the zip entry just read when it is neither none nor deflate, from the
/// format's name ("ZIP 2.0 (deflation)"): libarchive tells it nowhere else, and would
/// otherwise run bzip2, lzma, xz, zstd or PPMd (whose model takes up to 256 MiB) on it.
std::optional<std::string> RefusedZipCompression(archive* reader) {
  if ((archive_format(reader) & ARCHIVE_FORMAT_BASE_MASK) != ARCHIVE_FORMAT_ZIP) {
    return std::nullopt;
  }
  const char* name = archive_format_name(reader);
  const std::string_view format = name != nullptr ? name : "";
  const std::size_t open = format.rfind('(');
  const std::string_view method =
      open == std::string_view::npos ? format : format.substr(open + 1, format.size() - open - 2);
  if (method == "uncompressed" || method == "deflation") return std::nullopt;
  return std::string(method == "bzip" ? "bzip2" : method);
}

}  // namespace

std::optional<ArchiveFiles> ArchiveFiles::Open(const std::string& path, const std::string& shown,
                                               PackFailure& failure, const ArchiveLimits& limits) {
  ArchivePointer reader = NewReader();
  if (archive_read_open_filename(reader.get(), path.c_str(), 64 * 1024) != ARCHIVE_OK) {
    const fileio::RegularFileRead head =
        fileio::ReadRegularFileHead(AT_FDCWD, path, 8, fileio::LastLink::kFollow);
    failure = OpenFailure(reader.get(), head.bytes, shown);
    return std::nullopt;
  }
  return Unpack(reader.get(), shown, failure, limits);
}

std::optional<ArchiveFiles> ArchiveFiles::FromBytes(std::string_view bytes,
                                                    const std::string& shown, PackFailure& failure,
                                                    const ArchiveLimits& limits) {
  ArchivePointer reader = NewReader();
  if (archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
    failure = OpenFailure(reader.get(), bytes, shown);
    return std::nullopt;
  }
  return Unpack(reader.get(), shown, failure, limits);
}

std::optional<ArchiveFiles> ArchiveFiles::Unpack(archive* reader, const std::string& shown,
                                                 PackFailure& failure,
                                                 const ArchiveLimits& limits) {
  ArchiveFiles files;
  // Every byte unpacked counts toward the bound, those of entries left out and of headers
  // too: the entries' data as read, and where the format's reader stands in the unpacked
  // stream, which also passes over headers (a tar's names of up to 1 MiB each) and padding.
  std::uint64_t data = 0;
  const auto past_bound = [&] {
    const la_int64_t stream = archive_filter_bytes(reader, 0);
    return std::max<std::uint64_t>(data, stream > 0 ? static_cast<std::uint64_t>(stream) : 0) >
           limits.total_size;
  };
  const auto fail = [&failure, &shown](PackFailure::Kind kind, std::string detail = {}) {
    failure = {kind, shown, 0, std::move(detail)};
    return std::nullopt;
  };
  std::size_t entries = 0;
  std::size_t names = 0;
  archive_entry* entry = nullptr;
  while (true) {
    const int status = archive_read_next_header(reader, &entry);
    if (status == ARCHIVE_EOF) break;
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      return fail(PackFailure::Kind::kBrokenArchive, ArchiveError(reader));
    }
    if (++entries > limits.entries) return fail(PackFailure::Kind::kTooManyFiles);
    if (past_bound()) return fail(PackFailure::Kind::kTooLarge);
    if (std::optional<std::string> method = RefusedZipCompression(reader)) {
      return fail(PackFailure::Kind::kRefusedCompression, std::move(*method));
    }
    const mode_t type = archive_entry_filetype(entry);
    // The name is first looked at as stored, before any conversion: a tar's may take a
    // million bytes.
    const char* stored = archive_entry_pathname(entry);
    const std::string_view stored_path = stored != nullptr ? stored : "";
    names += stored_path.size();
    if (names > limits.names) return fail(PackFailure::Kind::kTooLarge);
    std::string raw_path;
    if (!PathTooLong(stored_path)) {
      const char* utf8 = archive_entry_pathname_utf8(entry);
      const char* raw = utf8 != nullptr ? utf8 : stored;
      raw_path = raw != nullptr ? PackTextAsUtf8(raw).value_or(raw) : "";
    }
    // An entry left out is still read to its end, not skipped by libarchive, which would
    // unpack it unseen and uncounted.
    std::optional<PackFinding> skipped;
    std::optional<std::string> inside;
    if (type == AE_IFDIR) {
      // A folder is no file, and is named by the files in it.
    } else if (PathTooLong(stored_path) || PathTooLong(raw_path)) {
      const std::string_view name = stored != nullptr ? stored_path : raw_path;
      const std::string_view start = name.substr(0, 2 * kQuotedBytes);
      skipped = SkippedEntry(ShortenedForMessage(PackTextAsUtf8(start).value_or("")), "long");
    } else if (!(inside = PathInPack("", raw_path))) {
      skipped = SkippedEntry(raw_path, "path");
    } else if (type == AE_IFLNK || archive_entry_hardlink(entry) != nullptr) {
      skipped = SkippedEntry(*inside, "link");
    } else if (type != AE_IFREG) {
      skipped = SkippedEntry(*inside, "special");
    }
    const bool kept = inside && !skipped;
    std::string bytes;
    char buffer[64 * 1024];
    while (true) {
      const la_ssize_t got = archive_read_data(reader, buffer, sizeof buffer);
      if (got < 0) return fail(PackFailure::Kind::kBrokenArchive, ArchiveError(reader));
      if (got == 0) break;
      const auto size = static_cast<std::size_t>(got);
      data += size;
      if (past_bound() || (kept && bytes.size() + size > limits.file_size)) {
        return fail(PackFailure::Kind::kTooLarge);
      }
      if (kept) bytes.append(buffer, size);
    }
    if (skipped) {
      files.skipped_.push_back(std::move(*skipped));
    } else if (kept) {
      const auto [place, fresh] = files.files_.try_emplace(*inside);
      if (fresh) {
        files.names_.push_back(*inside);
      } else {
        // The archive holds the path twice: the last copy is read, as tar and unzip leave it
        // when they unpack the archive, and so as the messenger that installs it reads it.
        files.skipped_.push_back(SkippedEntry(*inside, "twice"));
      }
      place->second = std::move(bytes);
    }
  }
  std::sort(files.names_.begin(), files.names_.end());
  files.gzip_tar_ = archive_filter_code(reader, 0) == ARCHIVE_FILTER_GZIP &&
                    (archive_format(reader) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_TAR;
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

std::size_t ArchiveEndingLength(std::string_view name) {
  const std::string lower = LowerAscii(name);
  for (std::string_view extension :
       {".zip", ".tar", ".tgz", ".tar.gz", ".jisp", ".tar.bz2", ".tar.xz"}) {
    if (lower.size() > extension.size() &&
        std::string_view(lower).substr(lower.size() - extension.size()) == extension) {
      return extension.size();
    }
  }
  return 0;
}

bool LooksLikeArchive(std::string_view name, std::string_view bytes) {
  if (ArchiveEndingLength(name) > 0) return true;
  if (bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4)) return true;
  if (bytes.substr(0, 2) == "\x1F\x8B") return true;
  return bytes.size() > 262 && bytes.substr(257, 5) == "ustar";
}

}  // namespace emoconv
