// SPDX-License-Identifier: MIT
#include "packs/output/pack_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "packs/model/pack_text.h"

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

// Fed bytes, appends them gzipped to `out`; the header carries no time or name, so the same
// bytes give the same archive.
class GzipStream {
 public:
  explicit GzipStream(std::string& out) : out_(out) {
    open_ = deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8,
                         Z_DEFAULT_STRATEGY) == Z_OK;
  }
  GzipStream(const GzipStream&) = delete;
  GzipStream& operator=(const GzipStream&) = delete;
  ~GzipStream() {
    if (open_) deflateEnd(&stream_);
  }

  bool Write(std::string_view bytes) { return Deflate(bytes, Z_NO_FLUSH); }
  bool Finish() { return Deflate({}, Z_FINISH); }

 private:
  bool Deflate(std::string_view bytes, int flush) {
    if (!open_) return false;
    constexpr std::size_t kRoom = 64 * 1024;
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream_.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    do {
      const std::size_t had = out_.size();
      out_.resize(had + kRoom);
      stream_.next_out = reinterpret_cast<Bytef*>(out_.data() + had);
      stream_.avail_out = static_cast<uInt>(kRoom);
      result = deflate(&stream_, flush);
      out_.resize(out_.size() - stream_.avail_out);
      if (result == Z_STREAM_ERROR) return false;
    } while (stream_.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    return stream_.avail_in == 0;
  }

  std::string& out_;
  z_stream stream_{};
  bool open_ = false;
};

constexpr std::size_t kTarBlock = 512;
constexpr std::size_t kUstarName = 100;
constexpr std::size_t kUstarPrefix = 155;
// Sizes and times are 11 octal digits.
constexpr std::uint64_t kLargestOctal = (std::uint64_t{1} << 33) - 1;

void PutOctal(std::string& header, std::size_t at, std::size_t width, std::uint64_t value) {
  std::snprintf(header.data() + at, width, "%0*llo", static_cast<int>(width - 1),
                static_cast<unsigned long long>(value));
}

/// One ustar header of a regular file (`type` '0') or of pax records ('x').
std::string UstarHeader(std::string_view prefix, std::string_view name, char type,
                        std::uint64_t size, std::uint64_t time) {
  std::string header(kTarBlock, '\0');
  std::copy(name.begin(), name.end(), header.begin());
  PutOctal(header, 100, 8, 0644);
  PutOctal(header, 108, 8, 0);  // owner
  PutOctal(header, 116, 8, 0);  // group
  PutOctal(header, 124, 12, size);
  PutOctal(header, 136, 12, time);
  header[156] = type;
  std::copy_n(
      "ustar\0"
      "00",
      8, header.begin() + 257);
  std::copy(prefix.begin(), prefix.end(), header.begin() + 345);
  std::fill_n(header.begin() + 148, 8, ' ');
  unsigned sum = 0;
  for (const char c : header) sum += static_cast<unsigned char>(c);
  std::snprintf(header.data() + 148, 8, "%06o", sum);  // then NUL and the blank left there
  return header;
}

/// Where ustar holds `path` by itself: in its name field, or split at a '/' between the
/// prefix and the name field; false when it cannot.
bool SplitForUstar(std::string_view path, std::string_view& prefix, std::string_view& name) {
  prefix = {};
  name = path;
  if (path.size() <= kUstarName) return true;
  for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
       slash = path.find('/', slash + 1)) {
    if (slash > kUstarPrefix) return false;
    if (path.size() - slash - 1 <= kUstarName && slash + 1 < path.size()) {
      prefix = path.substr(0, slash);
      name = path.substr(slash + 1);
      return true;
    }
  }
  return false;
}

/// One pax record, "LENGTH key=value\n", LENGTH counting itself.
std::string PaxRecord(std::string_view key, std::string_view value) {
  const std::size_t rest = 1 + key.size() + 1 + value.size() + 1;
  std::size_t digits = 1;
  while (std::to_string(rest + digits).size() > digits) ++digits;
  return std::to_string(rest + digits) + " " + std::string(key) + "=" + std::string(value) + "\n";
}

std::string Padding(std::size_t size) {
  return std::string((kTarBlock - size % kTarBlock) % kTarBlock, '\0');
}

// A gzipped tar that every common reader (GNU tar, bsdtar, Python's tarfile) lists without a
// word: a plain ustar header for each file whose path fits one, names as their UTF-8 bytes,
// and a pax "path" record before the header only for a path too long for it. libarchive's pax
// writer puts a record before every name that is not ASCII, which bsdtar warns of in a locale
// that is not UTF-8, or a "hdrcharset" record on every entry, which GNU tar warns of.
bool MakeTarGz(const std::vector<WrittenFile>& files, long long time, std::string& bytes,
               std::string& error) {
  const std::uint64_t date = static_cast<std::uint64_t>(
      std::clamp<long long>(time, 0, static_cast<long long>(kLargestOctal)));
  GzipStream gzip(bytes);
  bool fed = true;
  for (const WrittenFile& file : files) {
    if (file.bytes.size() > kLargestOctal) {
      error = "\"" + ShortenedForMessage(file.path) + "\" is larger than a tar archive holds";
      return false;
    }
    std::string_view prefix;
    std::string_view name;
    if (!SplitForUstar(file.path, prefix, name)) {
      const std::string records = PaxRecord("path", file.path);
      fed = fed && gzip.Write(UstarHeader({}, "././@PaxHeader", 'x', records.size(), date)) &&
            gzip.Write(records) && gzip.Write(Padding(records.size()));
      prefix = {};
      name = CutBetweenCharacters(file.path, kUstarName);
    }
    fed = fed && gzip.Write(UstarHeader(prefix, name, '0', file.bytes.size(), date)) &&
          gzip.Write(file.bytes) && gzip.Write(Padding(file.bytes.size()));
  }
  fed = fed && gzip.Write(std::string(2 * kTarBlock, '\0')) && gzip.Finish();
  if (!fed) error = "the compression failed";
  return fed;
}

}  // namespace

ArchiveKind ArchiveKindOfName(std::string_view name) {
  const std::string lower = LowerAscii(name);
  if (EndsWith(lower, ".tar.gz") || EndsWith(lower, ".tgz")) return ArchiveKind::kTarGz;
  if (EndsWith(lower, ".zip") || EndsWith(lower, ".jisp")) return ArchiveKind::kZip;
  return ArchiveKind::kNone;
}

bool MakeArchive(const std::vector<WrittenFile>& files, ArchiveKind kind, long long time,
                 std::string& bytes, std::string& error) {
  if (kind == ArchiveKind::kTarGz) return MakeTarGz(files, time, bytes, error);
  const Utf8Locale utf8;
  std::unique_ptr<archive, ArchiveFree> writer(archive_write_new());
  // Names are UTF-8 bytes: libarchive converts them from this thread's locale, made UTF-8
  // above, and sets the zip's UTF-8 flag on those that are not ASCII.
  if (archive_write_set_format_zip(writer.get()) != ARCHIVE_OK ||
      archive_write_set_options(writer.get(), "hdrcharset=UTF-8") < ARCHIVE_WARN ||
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
