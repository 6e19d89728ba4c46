// SPDX-License-Identifier: MIT
// Walks only what the nesting needs: the trailer, the offset table and the references of
// arrays, sets and dictionaries.
#include "packs/readers/plist_depth.h"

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

}  // namespace

bool BinaryPlistNestingWithin(std::string_view bytes, std::size_t limit) {
  if (bytes.size() < 40 || bytes.substr(0, 6) != "bplist") return false;
  const std::uint64_t trailer = bytes.size() - 32;
  const std::size_t offset_size = static_cast<unsigned char>(bytes[trailer + 6]);
  const std::size_t ref_size = static_cast<unsigned char>(bytes[trailer + 7]);
  const std::optional<std::uint64_t> count = BigEndian(bytes, trailer + 8, 8);
  const std::optional<std::uint64_t> top = BigEndian(bytes, trailer + 16, 8);
  const std::optional<std::uint64_t> table = BigEndian(bytes, trailer + 24, 8);
  if (!count || !top || !table || *count == 0 || *top >= *count || *count > bytes.size() ||
      ref_size == 0 || ref_size > 8) {
    return false;
  }
  const auto offset_of = [&](std::uint64_t object) {
    return BigEndian(bytes, *table + object * offset_size, offset_size);
  };
  // The objects an object refers to, or nothing for a malformed one; empty for a leaf.
  const auto children = [&](std::uint64_t object) -> std::optional<std::vector<std::uint64_t>> {
    const std::optional<std::uint64_t> at = offset_of(object);
    if (!at || *at >= bytes.size()) return std::nullopt;
    const unsigned marker = static_cast<unsigned char>(bytes[*at]);
    const unsigned type = marker >> 4;
    if (type != 0xA && type != 0xC && type != 0xD) return std::vector<std::uint64_t>();
    std::uint64_t items = marker & 0xF;
    std::uint64_t refs = *at + 1;
    if (items == 0xF) {
      if (refs >= bytes.size()) return std::nullopt;
      const unsigned size_marker = static_cast<unsigned char>(bytes[refs]);
      if ((size_marker >> 4) != 0x1 || (size_marker & 0xF) > 3) return std::nullopt;
      const std::size_t size = std::size_t{1} << (size_marker & 0xF);
      const std::optional<std::uint64_t> n = BigEndian(bytes, refs + 1, size);
      if (!n) return std::nullopt;
      items = *n;
      refs += 1 + size;
    }
    if (type == 0xD) items *= 2;
    if (items > bytes.size() / ref_size) return std::nullopt;
    std::vector<std::uint64_t> out;
    for (std::uint64_t i = 0; i < items; ++i) {
      const std::optional<std::uint64_t> ref = BigEndian(bytes, refs + i * ref_size, ref_size);
      if (!ref || *ref >= *count) return std::nullopt;
      out.push_back(*ref);
    }
    return out;
  };

  // Depth-first from the top object, each object's depth found once.
  enum : unsigned char { kNew, kOpen, kDone };
  std::vector<unsigned char> state(static_cast<std::size_t>(*count), kNew);
  std::vector<std::size_t> depth(static_cast<std::size_t>(*count), 0);
  struct Frame {
    std::uint64_t object;
    std::vector<std::uint64_t> children;
    std::size_t next = 0;
  };
  std::vector<Frame> stack;
  const auto open = [&](std::uint64_t object) {
    std::optional<std::vector<std::uint64_t>> refs = children(object);
    if (!refs) return false;
    state[object] = kOpen;
    stack.push_back({object, std::move(*refs), 0});
    return stack.size() <= limit;
  };
  if (!open(*top)) return false;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.children.size()) {
      std::size_t deepest = 0;
      for (const std::uint64_t child : frame.children) deepest = std::max(deepest, depth[child]);
      depth[frame.object] = deepest + 1;
      state[frame.object] = kDone;
      stack.pop_back();
      continue;
    }
    const std::uint64_t child = frame.children[frame.next++];
    if (state[child] == kOpen) return false;  // inside itself
    if (state[child] == kNew && !open(child)) return false;
    if (depth[child] + stack.size() > limit) return false;
  }
  return true;
}

}  // namespace emoconv
