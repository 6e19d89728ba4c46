// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

/// The application's title, made from the program file's name: the name without its folder,
/// cut at its first ".", every character after the first in lower case.
QString ApplicationTitleFor(const QString& program_path);
