// SPDX-License-Identifier: MIT
#include "packs/output/pack_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <memory>

namespace emoconv {
namespace {

struct ArchiveFree {
  void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryFree {
  void operator()(archive_entry* e) const { archive_entry_free(e); }
};

la_ssize_t Append(archive*, void* data, const void* buffer, size_t length) {
  static_cast<std::string*>(data)->append(static_cast<const char*>(buffer), length);
  return static_cast<la_ssize_t>(length);
}

bool EndsWith(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  const std::string_view tail = name.substr(name.size() - ending.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != ending[i]) return false;
  }
  return true;
}

// This thread's character set is UTF-8 while it lives, whatever the program's locale.
class Utf8Locale {
 public:
  Utf8Locale() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
    if (locale_) earlier_ = uselocale(locale_);
  }
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;
  ~Utf8Locale() {
    if (!locale_) return;
    uselocale(earlier_);
    freelocale(locale_);
  }

 private:
  locale_t locale_;
  locale_t earlier_ = static_cast<locale_t>(0);
};

}  // namespace

ArchiveKind ArchiveKindOfName(std::string_view name) {
  if (EndsWith(name, ".tar.gz") || EndsWith(name, ".tgz")) return ArchiveKind::kTarGz;
  if (EndsWith(name, ".zip") || EndsWith(name, ".jisp")) return ArchiveKind::kZip;
  return ArchiveKind::kNone;
}

bool MakeArchive(const std::vector<WrittenFile>& files, ArchiveKind kind, long long time,
                 std::string& bytes, std::string& error) {
  const Utf8Locale utf8;
  std::unique_ptr<archive, ArchiveFree> writer(archive_write_new());
  const bool set = kind == ArchiveKind::kZip
                       ? archive_write_set_format_zip(writer.get()) == ARCHIVE_OK
                       : archive_write_set_format_pax_restricted(writer.get()) == ARCHIVE_OK &&
                             archive_write_add_filter_gzip(writer.get()) == ARCHIVE_OK;
  // Names are UTF-8 bytes, written as they are whatever the locale: a tar takes them as bytes, a
  // zip marks them UTF-8 (libarchive converts them from this thread's locale, made UTF-8 above).
  const char* charset = kind == ArchiveKind::kZip ? "hdrcharset=UTF-8" : "hdrcharset=BINARY";
  if (!set || archive_write_set_options(writer.get(), charset) < ARCHIVE_WARN ||
      archive_write_set_bytes_in_last_block(writer.get(), 1) != ARCHIVE_OK ||
      archive_write_open(writer.get(), &bytes, nullptr, Append, nullptr) != ARCHIVE_OK) {
    error = archive_error_string(writer.get()) ? archive_error_string(writer.get()) : "";
    return false;
  }
  for (const WrittenFile& file : files) {
    std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    archive_entry_copy_pathname(entry.get(), file.path.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(file.bytes.size()));
    archive_entry_set_mtime(entry.get(), static_cast<time_t>(time), 0);
    if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK ||
        archive_write_data(writer.get(), file.bytes.data(), file.bytes.size()) !=
            static_cast<la_ssize_t>(file.bytes.size())) {
      error = archive_error_string(writer.get()) ? archive_error_string(writer.get()) : "";
      return false;
    }
  }
  if (archive_write_close(writer.get()) != ARCHIVE_OK) {
    error = archive_error_string(writer.get()) ? archive_error_string(writer.get()) : "";
    return false;
  }
  return true;
}

}  // namespace emoconv
