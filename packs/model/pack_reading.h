// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "packs/model/pack.h"

namespace emoconv {

/// Bounds that hold for every pack, whoever made it.
inline constexpr std::size_t kPackDefinitionFileLimit = std::size_t{16} << 20;
inline constexpr std::size_t kPackPictureLimit = std::size_t{16} << 20;
inline constexpr std::size_t kPackLineLimit = 16 * 1024;
inline constexpr std::size_t kPackEntryLimit = 100'000;
inline constexpr std::size_t kPackTotalSizeLimit = std::size_t{128} << 20;
inline constexpr std::size_t kPackFolderDepthLimit = 16;
/// The longest path of a file in a pack, and the longest part of one (as most file systems).
inline constexpr std::size_t kPackPathLimit = 4096;
inline constexpr std::size_t kPackNamePartLimit = 255;
/// The names of an archive's entries in all (100,000 entries of 160 bytes).
inline constexpr std::size_t kPackNamesLimit = std::size_t{16} << 20;
/// The most objects a definition file may describe: XML elements and attributes together, or
/// the objects a binary property list expands to (each shared reference counted again, as the
/// plist library copies it). A set of 10,000 emoticons has under 100,000.
inline constexpr std::size_t kPackObjectLimit = 1'000'000;
/// The most entries or files left out that are named one by one; the rest are counted.
inline constexpr std::size_t kPackSkippedNamed = 100;

/// What is doubtful about a pack, or what was done to it. Each caller words the kinds.
enum class PackFindingKind {
  kSkippedEntry,           ///< `picture`: an entry or file left out; `detail`: why (a word)
  kUnreadLine,             ///< a line of the definition file that gives no emoticon
  kDifferingNetworkValue,  ///< `text`: a record's network value, not the first record's `detail`
  kEmptyText,              ///< an empty text of `picture`, dropped
  kTextNotStorable,        ///< `text` of `picture` has no Windows-1250 form; dropped
  kTextWithControlCharacter,  ///< `text` of `picture` holds a control character (a line end
                               ///< too), `detail` as `EscapedCharacter` shows it; dropped
  kTextNotUtf8,                ///< `text` of `picture` is no valid text: its encoding in the
                               ///< pack is broken (a lone UTF-16 surrogate, bytes that are no
                               ///< UTF-8); dropped
  kLoneBackslash,          ///< `text` of `picture` ends in a backslash that is the last character
                           ///< of its line and so escapes nothing; kept as it is, as Pidgin
                           ///< reads it (the author's blank was most likely lost there)
  kRepeatedText,           ///< `text` of `picture` is first defined at `first` for `detail`
  kPictureWithoutText,     ///< `picture` is left with no text
  kMissingPicture,         ///< `picture` is named and not in the pack; `detail` non-empty when
                           ///< its emoticons are left out
  kPictureOutsidePack,     ///< `picture` is a name that leads out of the pack
  kPictureProblem,         ///< `picture`: the check of pictures found `problem` (`detail`)
  kUnusablePictureName,    ///< the name `picture` holds a control character (`detail`, as
                           ///< `EscapedCharacter` shows it) or, `detail` empty, bytes that are
                           ///< no UTF-8: its emoticon is left out
  kDefinitionFilesNotRead,  ///< the pack holds more definition files, `files`, than the one
                            ///< read (`place.file`) as the format `detail`
  kMoreSkipped,            ///< `count` more entries or files left out than are named
};

/// One finding about a pack, pointing at the pack's own definition file.
struct PackFinding {
  PackFindingKind kind = PackFindingKind::kUnreadLine;
  PackPlace place;
  std::string text;     ///< UTF-8
  std::string picture;  ///< UTF-8, the path inside the pack
  std::string detail;   ///< UTF-8
  PackPlace first;      ///< where a repeated text is first defined
  int problem = 0;      ///< for `kPictureProblem`: a `FindingKind` of the picture check
  int error = 0;        ///< for `kPictureProblem`: the system's errno, where `detail` words it
  std::vector<std::string> files;  ///< for `kDefinitionFilesNotRead`: paths inside the pack
  std::size_t count = 0;  ///< for `kMoreSkipped`
};

/// The finding that the entry or file `path` of a pack is left out, `why` (a word).
inline PackFinding SkippedEntry(std::string path, const char* why) {
  PackFinding finding;
  finding.kind = PackFindingKind::kSkippedEntry;
  finding.picture = std::move(path);
  finding.detail = why;
  return finding;
}

/// Why a pack could not be read at all.
struct PackFailure {
  enum class Kind {
    kCannotOpen,     ///< `detail`: the system's reason, in English; `error` its errno when
                     ///< the system gave one, else `detail` is "not a regular file"
    kNotAPack,       ///< no file of a known format; `detail` names the format asked for, if any
    kTooLarge,       ///< the file or the unpacked archive passes the bounds
    kTooManyFiles,   ///< more entries than the bound
    kBrokenArchive,  ///< `detail`: what the archive library said
    kRefusedCompression,  ///< `detail`: the compression or archive format, which packs do
                          ///< not come in (bzip2, xz, ...)
    kBrokenFile,          ///< `detail`: what is wrong, at `line` when it is known
    kLongLine,            ///< line `line` is longer than `kPackLineLimit`
    kEntities,            ///< XML that declares entities
    kRefusedEncoding,     ///< XML that declares the encoding `detail` (at `line`), which
                          ///< packs are not read in
  };
  Kind kind = Kind::kCannotOpen;
  std::string file;  ///< UTF-8: the pack's path, or the file inside it
  std::size_t line = 0;
  std::string detail;
  int error = 0;  ///< kCannotOpen: the system's errno, where it gave one
};

/// What a reader gives: the pack and what it noticed, or why it failed.
struct PackReading {
  Pack pack;
  std::vector<PackFinding> findings;
  std::optional<PackFailure> failure;

  /// Records a failure in the file `file`; returns false, for `return reading.Fail(...)`.
  bool Fail(PackFailure::Kind kind, const std::string& file, std::size_t line = 0,
            std::string detail = {}) {
    failure = PackFailure{kind, file, line, std::move(detail)};
    return false;
  }
};

}  // namespace emoconv
