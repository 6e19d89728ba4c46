// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

/// Where a window goes that wants the place `wanted` (without its frame, whose margins are
/// `frame`) on a screen whose free area is `available`: there when it fits, else moved onto the
/// area, and made smaller (not below `smallest`) when it is larger than the area.
QRect PlaceOnScreen(const QRect& wanted, const QMargins& frame, const QRect& available,
                    const QSize& smallest);
