// SPDX-License-Identifier: MIT
#include "conversion/output_lines.h"

#include <algorithm>
#include <cstring>

namespace emoconv {
namespace {

/// Room beyond a streaming limit for the record that crosses it, when it is not very long.
constexpr std::size_t kRecordRoom = 4096;

/// Whether cleaning a field drops `c`: every double quote, and every tilde when `drop_tildes`.
inline bool IsDropped(char c, bool drop_tildes) { return c == '"' || (drop_tildes && c == '~'); }

}  // namespace

void OutputLines::AppendRecord(std::string_view network_value, std::string_view text_field,
                               bool drop_tildes, std::string_view image_field) {
  // Room for the whole record at once: its three lines cost one size check.
  char* out = Room(network_value.size() + text_field.size() + image_field.size() + 6);
  std::memcpy(out, network_value.data(), network_value.size());
  EndLine(out + network_value.size());
  EndLine(CopyCleanedField(text_field, drop_tildes, buffer_.data() + size_));
  EndLine(CopyCleanedField(image_field, false, buffer_.data() + size_));
}

void OutputLines::StreamTo(std::function<void(std::string_view)> sink, std::size_t limit) {
  sink_ = std::move(sink);
  limit_ = limit;
  // The buffer takes its working size at once: grown by doubling it would touch about twice
  // the memory, and the first touch of every page costs a page fault.
  if (buffer_.size() < limit + kRecordRoom) buffer_.resize(limit + kRecordRoom);
}

char* OutputLines::Room(std::size_t bytes) {
  if (sink_ && size_ > limit_) {
    sink_(text());
    size_ = 0;
  }
  if (buffer_.size() - size_ < bytes) {
    std::size_t capacity = buffer_.size() < 4096 ? 4096 : buffer_.size();
    while (capacity - size_ < bytes) capacity *= 2;
    buffer_.resize(capacity);
  }
  return buffer_.data() + size_;
}

void OutputLines::EndLine(char* end) {
  end[0] = '\r';
  end[1] = '\n';
  size_ = static_cast<std::size_t>(end + 2 - buffer_.data());
  ++line_count_;
}

char* CopyCleanedField(std::string_view field, bool drop_tildes, char* out) {
  for (const char c : field) {
    if (IsDropped(c, drop_tildes)) continue;
    *out++ = c;
  }
  return out;
}

void AppendCleanedField(std::string_view field, bool drop_tildes, std::string& out) {
  const std::size_t before = out.size();
  out.resize(before + field.size());
  char* const end = CopyCleanedField(field, drop_tildes, out.data() + before);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string_view CleanedField(std::string_view field, bool drop_tildes, std::string& scratch) {
  std::string_view inner = field;
  if (inner.size() >= 2 && inner.front() == '"' && inner.back() == '"') {
    inner = inner.substr(1, inner.size() - 2);
  }
  const bool nothing_else_to_drop = std::none_of(
      inner.begin(), inner.end(), [drop_tildes](char c) { return IsDropped(c, drop_tildes); });
  if (nothing_else_to_drop) return inner;
  scratch.clear();
  AppendCleanedField(field, drop_tildes, scratch);
  return scratch;
}

}  // namespace emoconv
