// SPDX-License-Identifier: MIT
#include "ui/memo.h"

#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>

#include "ui/memo_lines.h"

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) { KeepLineCounts(*document()); }

TMemo::LineSpan TMemo::LineAround(int position) const {
  const QTextBlock block = document()->findBlock(position);
  const QString text = block.text();
  const int in_block = position - block.position();
  const int start =
      in_block <= 0 ? 0
                    : static_cast<int>(text.lastIndexOf(QChar::LineSeparator, in_block - 1)) + 1;
  int end = static_cast<int>(text.indexOf(QChar::LineSeparator, in_block));
  // Past the line end: a line separator, or the paragraph break that ends the block.
  if (end >= 0 || block.next().isValid()) {
    end = end >= 0 ? end + 1 : static_cast<int>(text.size()) + 1;
  } else {
    end = static_cast<int>(text.size());
  }
  return {block.position() + start, block.position() + end};
}

void TMemo::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  if (event->oldSize().width() != event->size().width()) CountBlockLines(*document());
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  since_double_click_.start();
  double_click_point_ = event->position().toPoint();
}

void TMemo::mousePressEvent(QMouseEvent* event) {
  const bool triple_click = event->button() == Qt::LeftButton && since_double_click_.isValid() &&
                            since_double_click_.elapsed() < QApplication::doubleClickInterval() &&
                            (event->position().toPoint() - double_click_point_).manhattanLength() <
                                QApplication::startDragDistance();
  since_double_click_.invalidate();
  clicked_line_.reset();
  if (!triple_click) {
    QPlainTextEdit::mousePressEvent(event);
    return;
  }
  // The box selects the whole block, and scrolls to its end; the line is put in its place,
  // where it was.
  const int position = cursorForPosition(event->position().toPoint()).position();
  const int scrolled = verticalScrollBar()->value();
  QPlainTextEdit::mousePressEvent(event);
  verticalScrollBar()->setValue(scrolled);
  clicked_line_ = LineAround(position);
  SelectLinesTo(clicked_line_->start, false);
}

void TMemo::mouseMoveEvent(QMouseEvent* event) {
  if (clicked_line_ && (event->buttons() & Qt::LeftButton)) {
    SelectLinesTo(cursorForPosition(event->position().toPoint()).position(), true);
    return;
  }
  QPlainTextEdit::mouseMoveEvent(event);
}

void TMemo::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) clicked_line_.reset();
}

void TMemo::SelectLinesTo(int position, bool scroll) {
  const LineSpan here = LineAround(position);
  QTextCursor cursor(document());
  if (here.start < clicked_line_->start) {
    cursor.setPosition(clicked_line_->end);
    cursor.setPosition(here.start, QTextCursor::KeepAnchor);
  } else {
    cursor.setPosition(clicked_line_->start);
    cursor.setPosition(here.end, QTextCursor::KeepAnchor);
  }
  const int scrolled = verticalScrollBar()->value();
  setTextCursor(cursor);
  if (scroll) {
    ensureCursorVisible();
  } else {
    verticalScrollBar()->setValue(scrolled);
  }
}
