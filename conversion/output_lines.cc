#include "conversion/output_lines.h"

#include <cstring>

namespace emoconv {

void OutputLines::Append(std::string_view line) {
  char* out = Room(line.size() + 2);
  std::memcpy(out, line.data(), line.size());
  EndLine(out + line.size());
}

void OutputLines::AppendCleaned(std::string_view field, bool drop_tildes) {
  EndLine(CopyCleanedField(field, drop_tildes, Room(field.size() + 2)));
}

void OutputLines::StreamTo(std::function<void(std::string_view)> sink, std::size_t limit) {
  sink_ = std::move(sink);
  limit_ = limit;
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
  if (drop_tildes) {
    for (const char c : field) {
      *out = c;
      out += c != '"' && c != '~';
    }
    return out;
  }
  // Most fields are a text between two quotes: the runs between quotes are copied whole.
  const char* at = field.data();
  const char* const end = at + field.size();
  while (at != end) {
    const void* quote = std::memchr(at, '"', static_cast<std::size_t>(end - at));
    const char* stop = quote != nullptr ? static_cast<const char*>(quote) : end;
    std::memcpy(out, at, static_cast<std::size_t>(stop - at));
    out += stop - at;
    at = stop == end ? end : stop + 1;
  }
  return out;
}

void AppendCleanedField(std::string_view field, bool drop_tildes, std::string& out) {
  const std::size_t before = out.size();
  out.resize(before + field.size());
  char* const end = CopyCleanedField(field, drop_tildes, out.data() + before);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace emoconv
