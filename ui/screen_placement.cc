// SPDX-License-Identifier: MIT
#include "ui/screen_placement.h"

#include <algorithm>

QRect PlaceOnScreen(const QRect& wanted, const QMargins& frame, const QRect& available,
                    const QSize& smallest) {
  const QRect room = available.marginsRemoved(frame);
  const QSize size = wanted.size().boundedTo(room.size()).expandedTo(smallest);
  // Too large even so, it keeps its top left corner, with the title bar, on the area.
  const int x =
      std::clamp(wanted.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width()));
  const int y =
      std::clamp(wanted.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
  return QRect(QPoint(x, y), size);
}
