// SPDX-License-Identifier: MIT
#include "ui/sliced_append.h"

#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/memo_lines.h"

SlicedAppend::SlicedAppend(QTextDocument& document, BoxText lines, QTextCharFormat format,
                           std::function<void()> pace)
    : document_(document),
      lines_(std::move(lines)),
      format_(std::move(format)),
      pace_(std::move(pace)) {
  for (const QString& piece : lines_) size_ += piece.size();
}

SlicedAppend::~SlicedAppend() {
  if (start_ >= 0 && !finished_) document_.setUndoRedoEnabled(true);
}

bool SlicedAppend::AppendSlice(std::chrono::milliseconds budget) {
  if (start_ < 0) {
    // Undo would keep a step per slice, and its cost, for text the user did not type.
    document_.setUndoRedoEnabled(false);
    start_ = document_.characterCount() - 1;
    if (!EndsWithLineEnd(document_)) Insert(QStringLiteral("\n"), QTextCharFormat());
  }
  QElapsedTimer timer;
  timer.start();
  // One edit: the document says once what the slice changed, and the box lays out the block at
  // its end once, not after every piece.
  QTextCursor edit(&document_);
  edit.beginEditBlock();
  while (next_ < lines_.size()) {
    QString& piece = lines_[next_];
    if (next_ + 1 == lines_.size() && piece.endsWith(u'\n')) {
      Insert(piece.chopped(1), format_);
      Insert(QStringLiteral("\n"), QTextCharFormat());
    } else {
      Insert(piece, format_);
    }
    done_ += piece.size();
    piece = QString();
    ++next_;
    if (pace_) pace_();
    if (timer.elapsed() >= budget.count()) break;
  }
  edit.endEditBlock();
  if (next_ < lines_.size()) return false;
  finished_ = true;
  lines_.clear();
  document_.setUndoRedoEnabled(true);
  return true;
}

void SlicedAppend::TakeBack() {
  if (start_ < 0 || finished_) return;
  QTextCursor cursor(&document_);
  cursor.setPosition(start_);
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  finished_ = true;
  document_.setUndoRedoEnabled(true);
}

double SlicedAppend::Done() const {
  return size_ == 0 ? 1.0 : static_cast<double>(done_) / static_cast<double>(size_);
}

void SlicedAppend::Insert(const QString& text, const QTextCharFormat& format) {
  QTextCursor cursor(&document_);
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text, format);
}
