// SPDX-License-Identifier: MIT
#include "ui/sliced_append.h"

#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/memo_lines.h"

namespace {

/// About how many characters one insert takes: a few milliseconds' worth.
constexpr qsizetype kPieceChars = 256 * 1024;

}  // namespace

SlicedAppend::SlicedAppend(QTextDocument& document, QString lines, QTextCharFormat format,
                           std::function<void()> pace)
    : document_(document),
      lines_(std::move(lines)),
      format_(std::move(format)),
      pace_(std::move(pace)) {}

SlicedAppend::~SlicedAppend() {
  if (start_ >= 0 && !finished_) document_.setUndoRedoEnabled(true);
}

bool SlicedAppend::AppendSlice(std::chrono::milliseconds budget) {
  if (start_ < 0) {
    // Undo would keep a step per slice, and its cost, for text the user did not type.
    document_.setUndoRedoEnabled(false);
    start_ = document_.characterCount() - 1;
    if (!EndsWithLineEnd(document_)) Insert(u"\n", QTextCharFormat());
  }
  QElapsedTimer timer;
  timer.start();
  do {
    // Each piece ends at a paragraph break, so that it adds whole blocks.
    qsizetype end = lines_.indexOf(u'\n', std::min(next_ + kPieceChars, lines_.size()) - 1);
    end = end < 0 ? lines_.size() : end + 1;
    const QStringView piece = QStringView(lines_).mid(next_, end - next_);
    if (end == lines_.size() && piece.endsWith(u'\n')) {
      Insert(piece.chopped(1), format_);
      Insert(u"\n", QTextCharFormat());
    } else {
      Insert(piece, format_);
    }
    next_ = end;
    if (pace_) pace_();
  } while (next_ < lines_.size() && timer.elapsed() < budget.count());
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
  return lines_.isEmpty() ? 1.0 : static_cast<double>(next_) / static_cast<double>(lines_.size());
}

void SlicedAppend::Insert(QStringView text, const QTextCharFormat& format) {
  QTextCursor cursor(&document_);
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text.toString(), format);
}
