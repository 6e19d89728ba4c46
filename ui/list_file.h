#pragma once

#include <QString>
#include <string>

class JobControl;

/// Why a file that is not a regular file (a FIFO, a device, a socket) is not read: reading it
/// could wait for ever or never end.
inline constexpr std::string_view kNotARegularFile = "It is not a regular file";

/// Reads the definition list at `path` whole, as bytes. Only a regular file is read, and the
/// reading stops at the first block that holds a NUL byte, which no text file does; either
/// raises a CommandFailure with the open failure message, as does a file that cannot be read.
/// Reports its progress to `control` and stops early when told to (what it read is then
/// incomplete: the caller checks `control`).
std::string ReadListFile(const QString& path, JobControl& control);
