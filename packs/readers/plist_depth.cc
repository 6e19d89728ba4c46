// SPDX-License-Identifier: MIT
// Walks only what the bounds need: the trailer, the offset table, the references of arrays,
// sets and dictionaries and the sizes of strings and data. Each object is walked once, its
// nesting and its expanded size kept, so a list whose references are shared takes time that
// grows with its length, not with what it expands to.
#include "packs/readers/plist_depth.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace emoconv {
namespace {

std::optional<std::uint64_t> BigEndian(std::string_view bytes, std::uint64_t at, std::size_t size) {
  if (size == 0 || size > 8 || at > bytes.size() || bytes.size() - at < size) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(at) + i]);
  }
  return value;
}

/// One object of the list as the walk needs it.
struct Object {
  std::uint64_t refs_at = 0;  ///< where its references start
  std::uint64_t refs = 0;     ///< how many: none for a leaf
  std::uint64_t bytes = 0;    ///< of a string or data, as UTF-8 for a UTF-16 string
};

}  // namespace

bool BinaryPlistWithin(std::string_view bytes, const BinaryPlistBounds& bounds) {
  if (bytes.size() < 40 || bytes.substr(0, 6) != "bplist") return false;
  const std::uint64_t trailer = bytes.size() - 32;
  const std::size_t offset_size = static_cast<unsigned char>(bytes[trailer + 6]);
  const std::size_t ref_size = static_cast<unsigned char>(bytes[trailer + 7]);
  const std::optional<std::uint64_t> count = BigEndian(bytes, trailer + 8, 8);
  const std::optional<std::uint64_t> top = BigEndian(bytes, trailer + 16, 8);
  const std::optional<std::uint64_t> table = BigEndian(bytes, trailer + 24, 8);
  // A list that holds more objects than it may expand to is refused before anything is kept
  // for each of them.
  if (!count || !top || !table || *count == 0 || *top >= *count || *count > bytes.size() ||
      *count > bounds.objects || ref_size == 0 || ref_size > 8) {
    return false;
  }
  // The object `id`, or nothing for a malformed one.
  const auto object_at = [&](std::uint64_t id) -> std::optional<Object> {
    const std::optional<std::uint64_t> at =
        BigEndian(bytes, *table + id * offset_size, offset_size);
    if (!at || *at >= bytes.size()) return std::nullopt;
    const unsigned marker = static_cast<unsigned char>(bytes[*at]);
    const unsigned type = marker >> 4;
    const bool container = type == 0xA || type == 0xC || type == 0xD;
    if (!container && type != 0x4 && type != 0x5 && type != 0x6) return Object();
    std::uint64_t size = marker & 0xF;
    std::uint64_t start = *at + 1;
    if (size == 0xF) {
      if (start >= bytes.size()) return std::nullopt;
      const unsigned size_marker = static_cast<unsigned char>(bytes[start]);
      if ((size_marker >> 4) != 0x1 || (size_marker & 0xF) > 3) return std::nullopt;
      const std::size_t width = std::size_t{1} << (size_marker & 0xF);
      const std::optional<std::uint64_t> n = BigEndian(bytes, start + 1, width);
      if (!n) return std::nullopt;
      size = *n;
      start += 1 + width;
    }
    if (start > bytes.size()) return std::nullopt;
    const std::uint64_t room = bytes.size() - start;
    Object object;
    if (container) {
      const std::uint64_t per_item = type == 0xD ? 2 * ref_size : ref_size;
      if (size > room / per_item) return std::nullopt;
      object.refs_at = start;
      object.refs = type == 0xD ? 2 * size : size;
    } else {
      const std::uint64_t unit = type == 0x6 ? 2 : 1;
      if (size > room / unit) return std::nullopt;
      object.bytes = type == 0x6 ? 3 * size : size;
    }
    return object;
  };
  const auto ref = [&](const Object& object, std::uint64_t i) -> std::optional<std::uint64_t> {
    const std::optional<std::uint64_t> id =
        BigEndian(bytes, object.refs_at + i * ref_size, ref_size);
    if (!id || *id >= *count) return std::nullopt;
    return id;
  };

  // Depth-first from the top object; each object's nesting and expanded size found once, the
  // sizes held at one past their bounds.
  enum : unsigned char { kNew, kOpen, kDone };
  const auto objects_count = static_cast<std::size_t>(*count);
  std::vector<unsigned char> state(objects_count, kNew);
  std::vector<std::uint32_t> depth(objects_count, 0);
  std::vector<std::uint64_t> expanded(objects_count, 0);
  std::vector<std::uint64_t> expanded_bytes(objects_count, 0);
  struct Frame {
    std::uint64_t id;
    Object object;
    std::uint64_t next = 0;
  };
  std::vector<Frame> stack;
  const auto open = [&](std::uint64_t id) {
    const std::optional<Object> object = object_at(id);
    if (!object) return false;
    state[id] = kOpen;
    stack.push_back({id, *object, 0});
    return stack.size() <= bounds.nesting;
  };
  if (!open(*top)) return false;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.object.refs) {
      std::uint32_t deepest = 0;
      std::uint64_t objects = 1;
      std::uint64_t object_bytes = frame.object.bytes;
      for (std::uint64_t i = 0; i < frame.object.refs; ++i) {
        const std::uint64_t child = *ref(frame.object, i);
        deepest = std::max(deepest, depth[child]);
        objects = std::min<std::uint64_t>(objects + expanded[child], bounds.objects + 1);
        object_bytes =
            std::min<std::uint64_t>(object_bytes + expanded_bytes[child], bounds.bytes + 1);
      }
      // Whatever holds this object expands to at least as much.
      if (objects > bounds.objects || object_bytes > bounds.bytes) return false;
      depth[frame.id] = deepest + 1;
      expanded[frame.id] = objects;
      expanded_bytes[frame.id] = object_bytes;
      state[frame.id] = kDone;
      stack.pop_back();
      continue;
    }
    const std::optional<std::uint64_t> child = ref(frame.object, frame.next++);
    if (!child || state[*child] == kOpen) return false;  // malformed, or inside itself
    if (state[*child] == kNew && !open(*child)) return false;
    if (depth[*child] + stack.size() > bounds.nesting) return false;
  }
  return true;
}

}  // namespace emoconv
