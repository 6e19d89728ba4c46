#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace emoconv {

/// An output line list that a conversion appends to.
class OutputLines {
 public:
  virtual ~OutputLines() = default;
  /// Appends one line, given without its line end.
  virtual void Append(std::string_view line) = 0;
};

/// Collects appended lines as one text, each line followed by CR LF, so that a caller can hand
/// a whole conversion over in one step or write it out in blocks.
class CrLfText final : public OutputLines {
 public:
  void Append(std::string_view line) override;

  /// The text collected so far.
  const std::string& text() const { return text_; }
  /// How many lines the text holds.
  std::size_t line_count() const { return line_count_; }
  /// Forgets the collected text (the line count stays a running total).
  void ClearText() { text_.clear(); }

 private:
  std::string text_;
  std::size_t line_count_ = 0;
};

/// Collects appended lines one string each.
class LineVector final : public OutputLines {
 public:
  void Append(std::string_view line) override { lines.emplace_back(line); }

  std::vector<std::string> lines;
};

}  // namespace emoconv
