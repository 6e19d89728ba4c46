// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

/// The reason for the system's error `error` (an errno value) in the window's language: the
/// errors a user meets in its own words, any other by the system's wording in English or by
/// its number in a translation.
QString SystemReason(int error);
