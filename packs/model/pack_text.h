// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace emoconv {

struct PackElement;

/// How a pack's text file without a byte-order mark is written.
enum class UnmarkedText {
  kUtf8OrCp1250,  ///< UTF-8 when it is valid UTF-8, else Windows-1250
  kCp1250,        ///< the 8-bit code page
};

/// A text file of a pack as UTF-8: decoded from UTF-16 or UTF-8 when a byte-order mark says so
/// (less the mark), else as `unmarked` says. Nothing when UTF-16 text is broken.
std::optional<std::string> PackTextAsUtf8(std::string_view bytes,
                                          UnmarkedText unmarked = UnmarkedText::kUtf8OrCp1250);

/// Calls `line` for each line of `text` (ended by LF, CR LF or CR) with its number from 1.
/// Stops at a line longer than `kPackLineLimit` bytes and gives its number; 0 when all were read.
std::size_t ForEachPackLine(std::string_view text,
                            const std::function<void(std::string_view, std::size_t)>& line);

/// `text` less blanks (spaces and tabs) at both ends.
std::string_view TrimBlanks(std::string_view text);

/// The folder part of a path inside a pack: "a/b" for "a/b/c.png", "" for "c.png".
std::string FolderOfPath(std::string_view path);

/// The last part of a path inside a pack.
std::string_view NameOfPath(std::string_view path);

/// The path of `name` (as a pack's definition file writes it, '/' or '\' between folders) seen
/// from the folder `folder` of the pack; nothing when it is absolute or leads out of the pack.
std::optional<std::string> PathInPack(std::string_view folder, std::string_view name);

/// The longest start of `text` of at most `bytes` bytes that ends between UTF-8 characters.
std::string_view CutBetweenCharacters(std::string_view text, std::size_t bytes);

/// Whether `path` (as an archive entry names it, '/' or '\' between parts) passes the bounds
/// on a pack's names: `kPackPathLimit` bytes in all, `kPackNamePartLimit` a part.
bool PathTooLong(std::string_view path);

/// How many bytes of a name or a text of a pack a message quotes at most.
inline constexpr std::size_t kQuotedBytes = 200;

/// `text` as a message quotes it: whole when it has at most `kQuotedBytes` bytes, else its
/// beginning, cut between characters, and "…", in `kQuotedBytes` bytes; so a hostile name of
/// a million bytes makes a message of a few hundred. Cutting again changes nothing.
std::string ShortenedForMessage(std::string_view text);

/// The element `element` in English, as the command line and the pack's sheet name it:
/// "key smile.png", "icon 12", "emoticon 3"; "" for none. The key is not shortened.
std::string PackElementText(const PackElement& element);

/// Whether the name ends with the extension of a picture format (GIF, PNG, JPEG, BMP and the
/// like), in any letter case.
bool HasPictureExtension(std::string_view name);

/// ASCII letters in lower case.
std::string LowerAscii(std::string_view text);

/// Whether `text` ends with `end`, byte for byte.
inline bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace emoconv
