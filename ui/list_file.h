// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

class JobControl;

/// Reads the definition list at `path` whole, as bytes. Only a regular file is read (a FIFO or a
/// device could keep a read waiting for ever, or never end), and the reading stops at the first
/// block that holds a NUL byte, which no text file does; either raises a CommandFailure with
/// the open failure message, as does a file that cannot be read.
/// Reports its progress to `control` and stops early when told to (what it read is then
/// incomplete: the caller checks `control`).
std::string ReadListFile(const QString& path, JobControl& control);

/// The folder in which the list file at `path` lies, after the symbolic links that lead to it
/// (`/dev/stdin` of a file included): where the pictures the list names are looked up.
QString ListFolder(const QString& path);
