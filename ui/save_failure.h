// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "fileio/file_error.h"

/// The message of a failed save of `path`, as `error` tells it: the file messages that read
/// the same in every language, then, where the file was written in place and the copy failed
/// midway, what the file holds now.
QString SaveFailureText(const QString& path, const emoconv::fileio::FileError& error);
