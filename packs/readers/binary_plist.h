// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emoconv {

/// A binary property list read in place: each object is found through the offset table and
/// decoded only when asked, never by recursion, so neither nesting nor an object inside itself
/// costs more than the objects asked for. Strings keep what the file holds: nothing is dropped
/// or replaced where its encoding is broken.
class BinaryPlist {
 public:
  /// The list held in `bytes` (which must outlive it), or nothing when its header, trailer or
  /// offset table is broken.
  static std::optional<BinaryPlist> Open(std::string_view bytes);

  enum class Type { kOther, kString, kArray, kDictionary };

  /// The top object.
  std::uint64_t top() const { return top_; }

  /// What `object` is; `kOther` for any other type and for one whose bytes are broken.
  Type TypeOf(std::uint64_t object) const;

  /// The objects an array holds, or a dictionary's keys followed by its values; nothing for
  /// another type or a broken object.
  std::optional<std::vector<std::uint64_t>> Children(std::uint64_t object) const;

  /// A string object as UTF-8: ASCII and UTF-8 strings byte for byte, UTF-16 strings decoded,
  /// a lone surrogate written as the three bytes its number would take (no valid UTF-8, so that
  /// the text stays broken where the file's is). Nothing for another type or a broken object.
  std::optional<std::string> StringOf(std::uint64_t object) const;

 private:
  struct Object {
    unsigned type = 0;       ///< the marker's high four bits
    std::uint64_t size = 0;  ///< its count of items, bytes or UTF-16 units
    std::uint64_t data = 0;  ///< where its items or characters begin
  };

  BinaryPlist(std::string_view bytes, std::size_t offset_size, std::size_t ref_size,
              std::uint64_t count, std::uint64_t top, std::uint64_t table)
      : bytes_(bytes),
        offset_size_(offset_size),
        ref_size_(ref_size),
        count_(count),
        top_(top),
        table_(table) {}

  std::optional<Object> ObjectAt(std::uint64_t object) const;
  std::optional<std::uint64_t> BigEndian(std::uint64_t at, std::size_t size) const;

  std::string_view bytes_;
  std::size_t offset_size_;
  std::size_t ref_size_;
  std::uint64_t count_;
  std::uint64_t top_;
  std::uint64_t table_;
};

}  // namespace emoconv
