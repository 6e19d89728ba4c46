// SPDX-License-Identifier: MIT
#include "ui/memo.h"

#include <QResizeEvent>

#include "ui/memo_lines.h"

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) { KeepLineCounts(*document()); }

void TMemo::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  if (event->oldSize().width() != event->size().width()) CountBlockLines(*document());
}
