// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTextBlock>
#include <chrono>
#include <functional>

class QTextDocument;

/// Copies the raw text of a text box's document a slice at a time, so that the window stays
/// usable between slices. The document must not change until the copy is taken.
class SlicedCopy {
 public:
  /// `pace`, when given, is called after each piece.
  explicit SlicedCopy(const QTextDocument& document, std::function<void()> pace = nullptr);

  /// Copies whole blocks for about `budget`, at least one. Gives whether all of the text is in.
  bool CopySlice(std::chrono::milliseconds budget);

  /// The copy: the document's raw text, as `QTextDocument::toRawText` gives it.
  QString Take() && { return std::move(text_); }

  /// How much is in, from 0 to 1.
  double Done() const;

 private:
  QTextBlock next_;
  int copied_blocks_ = 0;
  int block_count_;
  QString text_;
  std::function<void()> pace_;
};
