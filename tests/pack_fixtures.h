// SPDX-License-Identifier: MIT
// What the pack tests share: a pack whose files are held in memory, and archives made in the
// test with libarchive.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "packs/model/pack.h"

namespace emoconv::pack_test {

/// A GIF of one pixel.
inline const std::string kGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
    "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
    "D\x01\x00;",
    43);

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

/// An archive of `entries`, as "zip", "tar", "tar.gz" (or, to be refused, "tar.bz2" or
/// "tar.xz"), in memory.
inline std::string MakeArchive(const std::vector<Entry>& entries, std::string_view kind) {
  archive* writer = archive_write_new();
  if (kind == "zip") {
    archive_write_set_format_zip(writer);
    archive_write_set_options(writer, "zip:compression-level=1");
  } else {
    archive_write_set_format_pax_restricted(writer);
    if (kind == "tar") {
      // no compression
    } else if (kind == "tar.bz2") {
      archive_write_add_filter_bzip2(writer);
    } else if (kind == "tar.xz") {
      archive_write_add_filter_xz(writer);
    } else {
      archive_write_add_filter_gzip(writer);
      archive_write_set_options(writer, "gzip:compression-level=1");
    }
  }
  std::size_t capacity = 64 * 1024;
  for (const Entry& item : entries) {
    capacity += item.bytes.size() + item.path.size() + 2048 + item.zeros / 128;
  }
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

/// One string object of a binary property list made in a test: ASCII bytes as they are given
/// (however broken), or UTF-16 units (lone surrogates too).
struct PlistString {
  PlistString(const char* ascii) : bytes(ascii) {}             // NOLINT: a text is its string
  PlistString(std::string ascii) : bytes(std::move(ascii)) {}  // NOLINT
  PlistString(std::u16string utf16) : units(std::move(utf16)), utf16(true) {}  // NOLINT
  PlistString(const char16_t* utf16) : units(utf16), utf16(true) {}            // NOLINT

  std::string bytes;
  std::u16string units;
  bool utf16 = false;
};

/// One emoticon of a binary Emoticons.plist made in a test: its picture's key and its texts.
struct PlistEmoticon {
  PlistString picture;
  std::vector<PlistString> texts;
};

/// A binary Emoticons.plist of `emoticons`, each key's dictionary holding its Equivalents.
inline std::string AdiumBinaryPlist(const std::vector<PlistEmoticon>& emoticons) {
  const auto put = [](std::string& out, std::uint64_t value, int size) {
    for (int i = size - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const auto marker = [&put](unsigned type, std::size_t size) {
    std::string out;
    if (size < 15) {
      out += static_cast<char>(type << 4 | size);
    } else {
      out += static_cast<char>(type << 4 | 0xF);
      out += '\x11';  // a two-byte integer follows
      put(out, size, 2);
    }
    return out;
  };
  std::vector<std::string> objects;
  const auto add = [&objects](std::string object) {
    objects.push_back(std::move(object));
    return objects.size() - 1;
  };
  const auto add_string = [&](const PlistString& text) {
    if (!text.utf16) return add(marker(0x5, text.bytes.size()) + text.bytes);
    std::string out = marker(0x6, text.units.size());
    for (const char16_t unit : text.units) put(out, unit, 2);
    return add(out);
  };
  // Objects refer to each other by one byte: a test's plist stays below 256 of them.
  const auto add_container = [&](unsigned type, const std::vector<std::size_t>& refs) {
    std::string out = marker(type, type == 0xD ? refs.size() / 2 : refs.size());
    for (const std::size_t ref : refs) put(out, ref, 1);
    return add(out);
  };
  const std::size_t equivalents = add_string("Equivalents");
  std::vector<std::size_t> keys;
  std::vector<std::size_t> values;
  for (const PlistEmoticon& emoticon : emoticons) {
    keys.push_back(add_string(emoticon.picture));
    std::vector<std::size_t> texts;
    for (const PlistString& text : emoticon.texts) texts.push_back(add_string(text));
    values.push_back(add_container(0xD, {equivalents, add_container(0xA, texts)}));
  }
  keys.insert(keys.end(), values.begin(), values.end());
  const std::size_t all = add_container(0xD, keys);
  const std::size_t top = add_container(0xD, {add_string("Emoticons"), all});

  std::string out = "bplist00";
  std::vector<std::size_t> offsets;
  for (const std::string& object : objects) {
    offsets.push_back(out.size());
    out += object;
  }
  const std::size_t table = out.size();
  for (const std::size_t offset : offsets) put(out, offset, 4);
  out += std::string(6, '\0');
  out += '\x04';  // offsets of four bytes
  out += '\x01';  // references of one byte
  put(out, objects.size(), 8);
  put(out, top, 8);
  put(out, table, 8);
  return out;
}

/// One object of a binary property list made in a test.
struct PlistObject {
  enum class Type { kArray, kDict, kString };
  Type type = Type::kArray;
  std::vector<std::uint32_t> refs;  ///< an array's items; a dictionary's keys, then its values
  std::string text;                 ///< a string's ASCII text
};

/// A binary property list of `objects`, the first at the top; offsets and references take 4
/// bytes each.
inline std::string BinaryPlist(const std::vector<PlistObject>& objects) {
  const auto put = [](std::string& out, std::uint64_t value, int size) {
    for (int i = size - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const auto marker = [&put](std::string& out, unsigned type, std::size_t size) {
    if (size < 15) {
      out += static_cast<char>((type << 4) | size);
    } else {
      out += static_cast<char>((type << 4) | 0xF);
      out += '\x12';  // a 4-byte integer
      put(out, size, 4);
    }
  };
  std::string out = "bplist00";
  std::vector<std::uint64_t> offsets;
  for (const PlistObject& object : objects) {
    offsets.push_back(out.size());
    switch (object.type) {
      case PlistObject::Type::kString:
        marker(out, 0x5, object.text.size());
        out += object.text;
        break;
      case PlistObject::Type::kArray:
      case PlistObject::Type::kDict:
        const bool dict = object.type == PlistObject::Type::kDict;
        marker(out, dict ? 0xD : 0xA, dict ? object.refs.size() / 2 : object.refs.size());
        for (const std::uint32_t ref : object.refs) put(out, ref, 4);
        break;
    }
  }
  const std::uint64_t table = out.size();
  for (const std::uint64_t offset : offsets) put(out, offset, 4);
  out += std::string(6, '\0');
  out += '\x04';
  out += '\x04';
  put(out, offsets.size(), 8);
  put(out, 0, 8);
  put(out, table, 8);
  return out;
}

/// A binary property list of `depth` arrays each holding the next twice (the same object both
/// times): a few hundred bytes, and 2^(depth + 1) - 1 objects once each reference is copied.
inline std::string SharedArraysPlist(std::uint32_t depth) {
  std::vector<PlistObject> objects;
  for (std::uint32_t i = 0; i < depth; ++i)
    objects.push_back({PlistObject::Type::kArray, {i + 1, i + 1}, {}});
  objects.push_back({PlistObject::Type::kArray, {}, {}});
  return BinaryPlist(objects);
}

/// A binary plist of `depth` arrays each holding the next; with `loop`, the last holds the
/// first.
inline std::string NestedBinaryPlist(std::uint32_t depth, bool loop = false) {
  std::vector<PlistObject> objects;
  for (std::uint32_t i = 0; i < depth; ++i)
    objects.push_back({PlistObject::Type::kArray, {i + 1}, {}});
  objects.push_back({PlistObject::Type::kArray,
                     loop ? std::vector<std::uint32_t>{0} : std::vector<std::uint32_t>{},
                     {}});
  return BinaryPlist(objects);
}

/// A zip of `entries` whose entries all say they are compressed with `method` (12: bzip2), in
/// their local headers and in the central directory. Their data is no such thing: the method
/// alone is refused, before any of it is read.
inline std::string ZipOfMethod(const std::vector<Entry>& entries, std::uint16_t method) {
  std::string zip = MakeArchive(entries, "zip");
  for (const auto& [signature, at] : {std::pair<std::string_view, std::size_t>{"PK\x03\x04", 8},
                                      std::pair<std::string_view, std::size_t>{"PK\x01\x02", 10}}) {
    for (std::size_t header = zip.find(signature); header != std::string::npos;
         header = zip.find(signature, header + 1)) {
      zip[header + at] = static_cast<char>(method & 0xFF);
      zip[header + at + 1] = static_cast<char>(method >> 8);
    }
  }
  return zip;
}

/// `count` entries named "../<i>", each left out as leading out of the pack.
inline std::vector<Entry> EntriesLeadingOut(std::size_t count) {
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < count; ++i) entries.push_back({"../" + std::to_string(i), "x"});
  return entries;
}

/// An icon set's XML opening `depth` elements inside each other and closing none.
inline std::string Nested(std::size_t depth) {
  std::string xml = "<icondef>";
  for (std::size_t i = 0; i < depth; ++i) xml += "<a>";
  return xml;
}

/// XML that declares entities, each ten times the one before.
inline const std::string kLaughs =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE icondef [\n <!ENTITY a \"aaaaaaaaaa\">\n"
    " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
    " <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n"
    "<icondef><icon><text>&c;</text><object mime='image/png'>a.png</object></icon></icondef>\n";

/// XML that declares an entity to be read from a file of the system.
inline const std::string kExternal =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE kde [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
    "<messaging-emoticon-map><emoticon file='a.png'><string>&x;</string></emoticon>"
    "</messaging-emoticon-map>\n";

/// An XML property list that declares an entity.
inline const std::string kPlistEntity =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [<!ENTITY x \"y\">]>\n<plist><dict><key>"
    "Emoticons</key><dict/></dict></plist>\n";

}  // namespace emoconv::pack_test
