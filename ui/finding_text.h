// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "conversion/finding.h"

/// A finding of the check as the window words it, for the tooltip of its line.
QString FindingText(const emoconv::Finding& finding);
