// SPDX-License-Identifier: MIT
#include "packs/readers/binary_plist.h"

#include "conversion/utf8.h"

namespace emoconv {
namespace {

// The high four bits of an object's marker byte for the types this reader tells apart; any other
// marker gives `Type::kOther`.
constexpr unsigned kAscii = 0x5;
constexpr unsigned kUtf16 = 0x6;
constexpr unsigned kUtf8 = 0x7;
constexpr unsigned kArray = 0xA;
constexpr unsigned kDictionary = 0xD;

}  // namespace

// The 32-byte trailer at the end holds, at offsets 6 and 7, the widths of an offset and of a
// reference, then three 8-byte big-endian numbers: object count, top object and offset-table
// position.
std::optional<BinaryPlist> BinaryPlist::Open(std::string_view bytes) {
  if (bytes.size() < 40 || bytes.substr(0, 6) != "bplist") return std::nullopt;
  const std::uint64_t trailer = bytes.size() - 32;
  // `BigEndian` needs `bytes_` to read the trailer, so the reader is built first with count, top
  // and table at zero. `ObjectAt` refuses every object until they are set below.
  BinaryPlist plist(bytes, static_cast<unsigned char>(bytes[trailer + 6]),
                    static_cast<unsigned char>(bytes[trailer + 7]), 0, 0, 0);
  const std::optional<std::uint64_t> count = plist.BigEndian(trailer + 8, 8);
  const std::optional<std::uint64_t> top = plist.BigEndian(trailer + 16, 8);
  const std::optional<std::uint64_t> table = plist.BigEndian(trailer + 24, 8);
  // The table must fit before the trailer with one offset per object. Dividing, not multiplying,
  // keeps `count * offset_size` from overflowing. For example, a trailer at 68, a table at 60 and
  // 1-byte offsets allow at most 8 objects.
  if (!count || !top || !table || *count == 0 || *top >= *count || *count > bytes.size() ||
      plist.offset_size_ == 0 || plist.offset_size_ > 8 || plist.ref_size_ == 0 ||
      plist.ref_size_ > 8 || *table > trailer || (trailer - *table) / plist.offset_size_ < *count) {
    return std::nullopt;
  }
  plist.count_ = *count;
  plist.top_ = *top;
  plist.table_ = *table;
  return plist;
}

std::optional<std::uint64_t> BinaryPlist::BigEndian(std::uint64_t at, std::size_t size) const {
  // Written as `size() - at < size` so that `at + size` can never overflow.
  if (size == 0 || size > 8 || at > bytes_.size() || bytes_.size() - at < size) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes_[static_cast<std::size_t>(at) + i]);
  }
  return value;
}

std::optional<BinaryPlist::Object> BinaryPlist::ObjectAt(std::uint64_t object) const {
  if (object >= count_) return std::nullopt;
  const std::optional<std::uint64_t> at = BigEndian(table_ + object * offset_size_, offset_size_);
  if (!at || *at >= bytes_.size()) return std::nullopt;
  const unsigned marker = static_cast<unsigned char>(bytes_[*at]);
  Object found;
  // A marker of 0x5F is an ASCII string (type 5) whose size does not fit the low nibble, so the
  // size follows.
  found.type = marker >> 4;
  found.size = marker & 0xF;
  found.data = *at + 1;
  if (found.size == 0xF) {
    // The size follows as an integer object of 1, 2, 4 or 8 bytes.
    const std::optional<std::uint64_t> size_marker = BigEndian(found.data, 1);
    // An integer marker 0x1n with n up to 3 gives a size of 1 << n bytes; 0x11, for example, means
    // a 2-byte size.
    if (!size_marker || (*size_marker >> 4) != 0x1 || (*size_marker & 0xF) > 3) {
      return std::nullopt;
    }
    const std::size_t length = std::size_t{1} << (*size_marker & 0xF);
    const std::optional<std::uint64_t> size = BigEndian(found.data + 1, length);
    if (!size) return std::nullopt;
    found.size = *size;
    found.data += 1 + length;
  }
  // Whatever the object holds lies within the file: its size is no more than the bytes left.
  const std::uint64_t left = bytes_.size() - found.data;
  // The bytes each item takes. A dictionary item is a key reference and a value reference, so with
  // 2-byte references, 10 entries need 40 bytes left. Types given 0 are not checked.
  const std::uint64_t unit = found.type == kUtf16                          ? 2
                             : found.type == kArray                        ? ref_size_
                             : found.type == kDictionary                   ? 2 * ref_size_
                             : found.type == kAscii || found.type == kUtf8 ? 1
                                                                           : 0;
  // Dividing `left` keeps `size * unit` from overflowing. Once this passes, `Children` and
  // `StringOf` read within the bytes.
  if (found.data > bytes_.size() || (unit != 0 && found.size > left / unit)) return std::nullopt;
  return found;
}

BinaryPlist::Type BinaryPlist::TypeOf(std::uint64_t object) const {
  const std::optional<Object> found = ObjectAt(object);
  if (!found) return Type::kOther;
  switch (found->type) {
    case kAscii:
    case kUtf16:
    case kUtf8:
      return Type::kString;
    case kArray:
      return Type::kArray;
    case kDictionary:
      return Type::kDictionary;
    default:
      return Type::kOther;
  }
}

std::optional<std::vector<std::uint64_t>> BinaryPlist::Children(std::uint64_t object) const {
  const std::optional<Object> found = ObjectAt(object);
  if (!found || (found->type != kArray && found->type != kDictionary)) return std::nullopt;
  // A dictionary's references are all its keys, then all its values.
  const std::uint64_t items = found->type == kDictionary ? 2 * found->size : found->size;
  std::vector<std::uint64_t> children;
  children.reserve(static_cast<std::size_t>(items));
  for (std::uint64_t i = 0; i < items; ++i) {
    const std::optional<std::uint64_t> ref = BigEndian(found->data + i * ref_size_, ref_size_);
    // Each reference is only checked against the count. An object may refer back to itself, which
    // is harmless because nothing here recurses.
    if (!ref || *ref >= count_) return std::nullopt;
    children.push_back(*ref);
  }
  return children;
}

std::optional<std::string> BinaryPlist::StringOf(std::uint64_t object) const {
  const std::optional<Object> found = ObjectAt(object);
  if (!found) return std::nullopt;
  const std::size_t at = static_cast<std::size_t>(found->data);
  const std::size_t size = static_cast<std::size_t>(found->size);
  // `ObjectAt` has already bounded `size`, so `substr` reads whole within the file.
  if (found->type == kAscii || found->type == kUtf8) return std::string(bytes_.substr(at, size));
  if (found->type != kUtf16) return std::nullopt;
  const auto unit = [&](std::size_t i) -> char32_t {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes_[at + 2 * i]) << 8 |
                                 static_cast<unsigned char>(bytes_[at + 2 * i + 1]));
  };
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    const char32_t first = unit(i);
    // A high surrogate followed by a low one makes one character: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600.
    if (first >= 0xD800 && first <= 0xDBFF && i + 1 < size) {
      const char32_t second = unit(i + 1);
      if (second >= 0xDC00 && second <= 0xDFFF) {
        AppendUtf8Char(0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00), text);
        ++i;
        continue;
      }
    }
    // A high surrogate at the end, or one not followed by a low surrogate, is written as it
    // stands.
    AppendUtf8Char(first, text);  // a lone surrogate too
  }
  return text;
}

}  // namespace emoconv
