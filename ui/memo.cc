// SPDX-License-Identifier: MIT
#include "ui/memo.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "ui/memo_lines.h"
#include "ui/text_codec.h"

// Connecting the document here recounts the lines of every block an edit touches, so line numbers
// stay right from the first keystroke.
TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) { KeepLineCounts(*document()); }

// Block text "ab", separator, "cd" at block position 10 and position 13 give in_block 3, start 3
// and end 5 (no separator after it), so the span is 13 to 15.
TMemo::LineSpan TMemo::LineAround(int position) const {
  const QTextBlock block = document()->findBlock(position);
  const QString text = block.text();
  const int in_block = position - block.position();
  // A negative start index would make lastIndexOf search back from the block's end, so a position
  // at the block's start takes 0 directly.
  const int start =
      in_block <= 0 ? 0
                    : static_cast<int>(text.lastIndexOf(QChar::LineSeparator, in_block - 1)) + 1;
  int end = static_cast<int>(text.indexOf(QChar::LineSeparator, in_block));
  if (end < 0) end = static_cast<int>(text.size());
  return {block.position() + start, block.position() + end};
}

void TMemo::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  // Only a new width rewraps the text and drops the counts; a change of height alone keeps them.
  if (event->oldSize().width() != event->size().width()) CountBlockLines(*document());
}

void TMemo::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  if (textCursor().hasSelection()) PaintSelectedLineEnds(event->rect());
}

void TMemo::PaintSelectedLineEnds(const QRect& area) {
  const int selection_start = textCursor().selectionStart();
  const int selection_end = textCursor().selectionEnd();
  QPainter painter(viewport());
  const QBrush brush =
      palette().brush(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
  // Each selected line end is painted as a rectangle one space wide.
  const qreal space = QFontMetricsF(font()).horizontalAdvance(u' ');
  for (QTextBlock block = firstVisibleBlock(); block.isValid() && block.position() < selection_end;
       block = block.next()) {
    const QRectF bounds = blockBoundingGeometry(block).translated(contentOffset());
    const QPointF origin = bounds.topLeft() + block.layout()->position();
    // Blocks below the repainted area end the loop; blocks wholly before the selection are
    // skipped.
    if (bounds.top() > area.bottom()) break;
    if (block.position() + block.length() <= selection_start) continue;
    const QTextLayout* layout = block.layout();
    const QString text = block.text();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      // A layout line ends with a line separator, with the block's paragraph break, or with
      // nothing where the box wraps a long line.
      int end = line.textStart() + line.textLength();
      bool line_end = false;
      // The last layout line ends at the paragraph break, which is a line end unless this is the
      // document's last block.
      if (i == layout->lineCount() - 1) {
        end = static_cast<int>(text.size());
        line_end = block.next().isValid();
      } else {
        // A layout line that holds its own separator steps back one, so the mark sits just after
        // its last character.
        if (end > 0 && end - 1 < text.size() && IsLineEnd(text[end - 1])) --end;
        line_end = end < text.size() && IsLineEnd(text[end]);
      }
      const int position = block.position() + end;
      // A line end at the selection's end is left unmarked, so a selection stopping at a line end
      // shows none.
      if (!line_end || position < selection_start || position >= selection_end) continue;
      const QRectF rect(origin.x() + line.cursorToX(end), origin.y() + line.y(), space,
                        line.height());
      if (rect.intersects(area)) painter.fillRect(rect, brush);
    }
  }
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // The time and point of the double click let the next press be told as a triple click.
  since_double_click_.start();
  double_click_point_ = event->position().toPoint();
}

void TMemo::mousePressEvent(QMouseEvent* event) {
  // A triple click is a left press within the double-click interval, closer to the double click
  // than the drag distance.
  const bool triple_click = event->button() == Qt::LeftButton && since_double_click_.isValid() &&
                            since_double_click_.elapsed() < QApplication::doubleClickInterval() &&
                            (event->position().toPoint() - double_click_point_).manhattanLength() <
                                QApplication::startDragDistance();
  // Any press ends a waiting triple click and a drag by lines.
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
  // With the clicked line as both ends, this selects from its start to its end, leaving its line
  // end out.
  SelectLinesTo(clicked_line_->start, false);
}

void TMemo::mouseMoveEvent(QMouseEvent* event) {
  // While the button of a triple click is held, dragging extends by whole lines instead of
  // characters.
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
  // Dragging above the clicked line anchors at its end, so it stays selected; dragging below
  // anchors at its start.
  if (here.start < clicked_line_->start) {
    cursor.setPosition(clicked_line_->end);
    cursor.setPosition(here.start, QTextCursor::KeepAnchor);
  } else {
    cursor.setPosition(clicked_line_->start);
    cursor.setPosition(here.end, QTextCursor::KeepAnchor);
  }
  const int scrolled = verticalScrollBar()->value();
  setTextCursor(cursor);
  // A drag follows the pointer; the triple click itself keeps the view where it was.
  if (scroll) {
    ensureCursorVisible();
  } else {
    verticalScrollBar()->setValue(scrolled);
  }
}
