/*
 * Marks the blocks of a text box that carry a message: a coloured background on each, and the
 * message as its tooltip. Messages are kept in a map keyed by block number from 0. Set replaces
 * them, and Clear drops them whenever the box's text changes. An event filter on the viewport
 * paints the marks before the box draws its text. It answers tooltip events by mapping the mouse
 * position to a block through LineAt.
 */
#include "ui/line_marks.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolTip>

LineMarks::LineMarks(QPlainTextEdit& memo)
    : QObject(&memo), memo_(memo), viewport_(memo.viewport()) {
  viewport_->installEventFilter(this);
  connect(&memo_, &QPlainTextEdit::textChanged, this, &LineMarks::Clear);
}

void LineMarks::Set(std::map<int, QString> messages) {
  messages_ = std::move(messages);
  if (viewport_) viewport_->update();
}

void LineMarks::Clear() {
  if (messages_.empty()) return;
  messages_.clear();
  if (viewport_) viewport_->update();
}

QString LineMarks::MessageOf(int line) const {
  const auto found = messages_.find(line);
  return found == messages_.end() ? QString() : found->second;
}

QColor LineMarks::Colour() { return QColor(255, 214, 153); }

bool LineMarks::eventFilter(QObject* watched, QEvent* event) {
  if (watched != viewport_ || messages_.empty()) return false;
  if (event->type() == QEvent::Paint) {
    // Drawn before the box paints its text, which then lies on top of the marks.
    PaintMarks();
    return false;
  }
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    // A point below the last block gives -1, which no key matches, so the tooltip is hidden.
    const QString message = MessageOf(LineAt(help->pos()));
    if (message.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), message, viewport_);
    }
    return true;
  }
  return false;
}

void LineMarks::PaintMarks() {
  QPainter painter(viewport_);
  const int width = viewport_->width();
  const int height = viewport_->height();
  for (QTextBlock block = memo_.cursorForPosition(QPoint(0, 0)).block(); block.isValid();
       block = block.next()) {
    const QRect line = memo_.cursorRect(QTextCursor(block));
    if (line.top() > height) break;
    // The block number is the key in messages_, from 0 at the top of the text.
    if (messages_.count(block.blockNumber()) != 0) {
      painter.fillRect(QRect(0, line.top(), width, line.height()), Colour());
    }
  }
}

int LineMarks::LineAt(const QPoint& position) const {
  const QTextCursor cursor = memo_.cursorForPosition(position);
  // Below the last line the nearest cursor is still on it: a point there is on no line.
  return memo_.cursorRect(cursor).bottom() < position.y() ? -1 : cursor.blockNumber();
}
