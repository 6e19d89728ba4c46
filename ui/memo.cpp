/*
 * Lays a box's blocks out anew for a width change, recounting each block's lines.
 */
#include "ui/memo.h"

#include <QResizeEvent>

#include "ui/memo_lines.h"

void TMemo::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  if (event->oldSize().width() != event->size().width()) CountBlockLines(*document());
}
