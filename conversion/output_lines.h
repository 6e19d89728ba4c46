#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "byte_words.h"

namespace emoconv {

/// The output line list that a conversion appends to: one text, every line followed by CR LF,
/// and its line count. A caller hands the whole text over in one step, or writes it out and
/// clears it as it grows.
class OutputLines {
 public:
  /// Appends one line, given without its line end.
  void Append(std::string_view line) {
    char* out = Room(line.size() + 2);
    CopyBytes(out, line.data(), line.size());
    EndLine(out + line.size());
  }

  /// Appends `field` as a line, less every double quote, and every tilde when `drop_tildes`;
  /// gives how many bytes were left out.
  std::size_t AppendCleaned(std::string_view field, bool drop_tildes) {
    char* out = Room(field.size() + 2);
    char* const end = drop_tildes ? CopyWithout<'~'>(field, out) : CopyWithout<'"'>(field, out);
    EndLine(end);
    return field.size() - static_cast<std::size_t>(end - out);
  }

  /// The text collected since the last `ClearText`.
  std::string_view text() const { return std::string_view(buffer_.data(), size_); }
  /// How many lines have been appended in all.
  std::size_t line_count() const { return line_count_; }
  /// Forgets the collected text; the line count stays a running total.
  void ClearText() { size_ = 0; }

 private:
  /// Where `bytes` more can be written.
  char* Room(std::size_t bytes) {
    if (buffer_.size() - size_ < bytes) Grow(size_ + bytes);
    return buffer_.data() + size_;
  }
  void EndLine(char* end) {
    end[0] = '\r';
    end[1] = '\n';
    size_ = static_cast<std::size_t>(end + 2 - buffer_.data());
    ++line_count_;
  }
  void Grow(std::size_t needed);

  /// Copies `field` to `out` less every double quote and every `other` byte; returns the end
  /// of the copy.
  template <char other>
  static char* CopyWithout(std::string_view field, char* out) {
    // Most fields are a quoted run of up to 16 bytes with nothing to drop inside: one or two
    // overlapping words say so and copy it.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"' &&
        field.size() - 2 <= 16 && IsCleanRun<other>(field.data() + 1, field.size() - 2)) {
      CopyBytes(out, field.data() + 1, field.size() - 2);
      return out + field.size() - 2;
    }
    const char* in = field.data();
    const char* const end = in + field.size();
    // Otherwise, past an opening quote, the run goes eight bytes at a time up to the first
    // word holding a byte to drop, the rest one byte at a time.
    if (in != end && *in == '"') ++in;
    for (; end - in >= 8; in += 8, out += 8) {
      const std::uint64_t word = LoadWord(in);
      if (HasByte(word, '"') || HasByte(word, other)) break;
      std::memcpy(out, &word, 8);
    }
    // Branch-free: every byte is written, and the cursor moves on past the kept ones only.
    for (; in != end; ++in) {
      const char c = *in;  // read once: the store below might alias it
      *out = c;
      out += (c != '"') & (c != other);
    }
    return out;
  }

  /// Whether a run of at most 16 bytes holds no double quote and no `other` byte.
  template <char other>
  static bool IsCleanRun(const char* in, std::size_t length) {
    const auto clean = [](auto word) { return !HasByte(word, '"') && !HasByte(word, other); };
    if (length >= 8) return clean(LoadWord(in)) && clean(LoadWord(in + length - 8));
    if (length >= 4) {
      std::uint32_t head;
      std::uint32_t tail;
      std::memcpy(&head, in, 4);
      std::memcpy(&tail, in + length - 4, 4);
      return clean(head) && clean(tail);
    }
    for (std::size_t i = 0; i < length; ++i) {
      if (in[i] == '"' || in[i] == other) return false;
    }
    return true;
  }

  std::string buffer_;  ///< storage; its first `size_` bytes are the text
  std::size_t size_ = 0;
  std::size_t line_count_ = 0;
};

}  // namespace emoconv
