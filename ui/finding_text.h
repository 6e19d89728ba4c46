#pragma once

#include <QString>

#include "conversion/list_check.h"

/// A finding about a line of the input list, worded for the window.
QString FindingText(const emoconv::Finding& finding);
