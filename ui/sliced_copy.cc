// SPDX-License-Identifier: MIT
#include "ui/sliced_copy.h"

#include <QElapsedTimer>
#include <QTextDocument>

namespace {

/// About how many characters one piece copies: a few milliseconds' worth.
constexpr qsizetype kPieceChars = 256 * 1024;

}  // namespace

SlicedCopy::SlicedCopy(const QTextDocument& document, std::function<void()> pace)
    : next_(document.begin()), block_count_(document.blockCount()), pace_(std::move(pace)) {
  text_.reserve(document.characterCount());
}

bool SlicedCopy::CopySlice(std::chrono::milliseconds budget) {
  QElapsedTimer timer;
  timer.start();
  while (next_.isValid()) {
    const qsizetype piece_end = text_.size() + kPieceChars;
    while (next_.isValid() && text_.size() < piece_end) {
      // Blocks are parted by a paragraph break in the raw text; the last one ends the text.
      if (copied_blocks_ > 0) text_ += QChar::ParagraphSeparator;
      text_ += next_.text();
      next_ = next_.next();
      ++copied_blocks_;
    }
    if (pace_) pace_();
    if (timer.elapsed() >= budget.count()) break;
  }
  return !next_.isValid();
}

double SlicedCopy::Done() const {
  return block_count_ == 0
             ? 1.0
             : static_cast<double>(copied_blocks_) / static_cast<double>(block_count_);
}
