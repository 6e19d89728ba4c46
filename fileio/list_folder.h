// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/output_file.h"
#include "fileio/unique_fd.h"

namespace emoconv::fileio {

/// Opens the folder that holds the list file at `path`, which is open and is `list`: the folder
/// in which the file itself lies, after any symbolic links that lead to it (`/dev/stdin` and
/// `/proc/self/fd/N` of a file included). Gives no descriptor when the list is no regular file
/// that a folder holds under a name: a pipe, a device, a file deleted since it was opened, or a
/// folder that cannot be reached. The descriptor only locates the folder (`O_PATH`): the folder
/// need not be readable, and files in it are opened relative to it, whatever the length of its
/// path.
UniqueFd OpenListFolder(const std::string& path, const FileIdentity& list);

/// The names that the folder open as `folder` holds, bytes as stored, or nothing when the folder
/// may be searched but not read (mode 0711, say).
std::optional<std::vector<std::string>> FolderNames(int folder);

/// Whether `name` can name one entry of a folder: not empty, not "." or "..", and without '/'
/// or NUL, so that it leads to no other folder.
bool IsEntryName(std::string_view name);

/// Splits `path` into the folder that holds its last name ("." when it names none) and that
/// name.
void SplitPath(const std::string& path, std::string& folder, std::string& name);

/// Whether the folder open as `folder` holds an entry of the name `name`, bytes as stored.
bool FolderHolds(int folder, std::string_view name);

/// A path naming the folder open as `folder` for code that opens files by path: through the
/// process's own descriptors, so that its length and the folder's permissions do not matter.
std::string PathThroughDescriptor(int folder);

}  // namespace emoconv::fileio
