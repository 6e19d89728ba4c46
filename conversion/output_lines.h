// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace emoconv {

/// The output line list that a conversion appends to: one text, every line followed by CR LF,
/// and its line count. A caller hands the whole text over in one step, or writes it out and
/// clears it as it grows.
class OutputLines {
 public:
  /// Appends one emoticon record: the network value as it is, then the text field and the image
  /// field less every double quote (and the text field less every tilde too when `drop_tildes`).
  void AppendRecord(std::string_view network_value, std::string_view text_field, bool drop_tildes,
                    std::string_view image_field);

  /// The text collected since the last `ClearText`.
  std::string_view text() const { return std::string_view(buffer_.data(), size_); }
  /// How many lines have been appended in all.
  std::size_t line_count() const { return line_count_; }
  /// Forgets the collected text; the line count stays a running total.
  void ClearText() { size_ = 0; }

  /// Hands the collected text to `sink`, and forgets it, whenever it has grown past `limit`
  /// bytes, also in the middle of a line's records: a caller that streams the list out then
  /// holds no more than about `limit` bytes, however many records one line gives.
  void StreamTo(std::function<void(std::string_view)> sink, std::size_t limit);

 private:
  /// Where `bytes` more can be written. The buffer grows by doubling and is written through a
  /// cursor, so that a line costs one size check, not one for every piece of it.
  char* Room(std::size_t bytes);
  void EndLine(char* end);

  std::string buffer_;  ///< storage; its first `size_` bytes are the text
  std::size_t size_ = 0;
  std::size_t line_count_ = 0;
  std::function<void(std::string_view)> sink_;
  std::size_t limit_ = 0;
};

/// Copies `field` to `out` less every double quote, and less every tilde when `drop_tildes`:
/// how a field becomes an emoticon text or an image file name. `out` has room for the whole
/// field; returns the end of the copy.
char* CopyCleanedField(std::string_view field, bool drop_tildes, char* out);

/// Appends `field` to `out`, cleaned as by `CopyCleanedField`.
void AppendCleanedField(std::string_view field, bool drop_tildes, std::string& out);

/// `field` cleaned as by `CopyCleanedField`: a view into `field` itself where cleaning only
/// takes off the quotes around it, as in most lists, else a view of `scratch`, which then
/// holds the cleaned copy. Valid while both are.
std::string_view CleanedField(std::string_view field, bool drop_tildes, std::string& scratch);

}  // namespace emoconv
