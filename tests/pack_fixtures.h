// SPDX-License-Identifier: MIT
// What the pack tests share: a pack whose files are held in memory, and archives made in the
// test with libarchive.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "packs/model/pack.h"

namespace emoconv::pack_test {

/// A pack's files given as path and bytes.
class MemoryFiles : public PackFiles {
 public:
  MemoryFiles() = default;
  explicit MemoryFiles(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  std::vector<std::string> List() const override {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_) names.push_back(name);
    return names;
  }
  Read ReadFile(std::string_view path, std::size_t limit) const override {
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

 private:
  std::map<std::string, std::string> files_;
};

/// One entry of an archive made in a test.
struct Entry {
  Entry(std::string path = {}, std::string bytes = {}, unsigned type = AE_IFREG,
        std::string link = {}, bool hard_link = false)
      : path(std::move(path)),
        bytes(std::move(bytes)),
        type(type),
        link(std::move(link)),
        hard_link(hard_link) {}

  std::string path;
  std::string bytes;
  unsigned type = AE_IFREG;
  std::string link;        ///< a symbolic link's target
  bool hard_link = false;  ///< `link` is a hard link's target instead
  std::size_t zeros = 0;   ///< that many zero bytes instead of `bytes`, written in pieces
};

/// An archive of `entries`, as "zip" or "tar.gz", in memory.
inline std::string MakeArchive(const std::vector<Entry>& entries, std::string_view kind) {
  archive* writer = archive_write_new();
  if (kind == "zip") {
    archive_write_set_format_zip(writer);
    archive_write_set_options(writer, "zip:compression-level=1");
  } else {
    archive_write_set_format_pax_restricted(writer);
    archive_write_add_filter_gzip(writer);
    archive_write_set_options(writer, "gzip:compression-level=1");
  }
  std::size_t capacity = 64 * 1024;
  for (const Entry& item : entries) capacity += item.bytes.size() + 2048 + item.zeros / 256;
  std::string out(capacity, '\0');
  std::size_t used = 0;
  archive_write_open_memory(writer, out.data(), out.size(), &used);
  const std::string zeros(1 << 20, '\0');
  for (const Entry& item : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, item.path.c_str());
    archive_entry_set_filetype(entry, item.type);
    archive_entry_set_perm(entry, 0644);
    if (item.type == AE_IFLNK) archive_entry_set_symlink(entry, item.link.c_str());
    if (item.hard_link) archive_entry_set_hardlink(entry, item.link.c_str());
    const std::size_t size = item.zeros > 0 ? item.zeros : item.bytes.size();
    archive_entry_set_size(
        entry, item.type == AE_IFREG && !item.hard_link ? static_cast<la_int64_t>(size) : 0);
    archive_write_header(writer, entry);
    if (item.zeros > 0) {
      for (std::size_t done = 0; done < item.zeros; done += zeros.size()) {
        archive_write_data(writer, zeros.data(), std::min(zeros.size(), item.zeros - done));
      }
    } else if (!item.bytes.empty()) {
      archive_write_data(writer, item.bytes.data(), item.bytes.size());
    }
    archive_entry_free(entry);
  }
  archive_write_close(writer);
  archive_write_free(writer);
  out.resize(used);
  return out;
}

}  // namespace emoconv::pack_test
