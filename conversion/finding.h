// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace emoconv {

/// What is doubtful about a definition line. Each caller words the kinds in its own language.
/// One byte, as a FindingList keeps it.
enum class FindingKind : std::uint8_t {
  kUnclosedGroup,          ///< no field before the image name ends with ")"
  kGroupWithoutComma,      ///< a group line without image name: it gives no record
  kQuoteCutAtComma,        ///< `number`: the field (from 1) with an odd number of double quotes
  kParenthesisNotFirst,    ///< a group that converts as a plain line: "(" is not first
  kPlainLineExtraFields,   ///< `number`: the line's fields; those between text and image go
  kPlainLineWithoutComma,  ///< the whole line is both the text and the image name
  kEmptyTexts,             ///< `number`: how many of the line's emoticon texts are empty
  kRepeatedText,           ///< `text` is defined `number` times in all; first at `first_*`
  kEmptyImageName,         ///< the image file name is empty
  kMissingImage,           ///< `image` is not in the list's folder; `other_name` differs in case
  kUnreadableImage,        ///< `image` cannot be opened or read; `text`: the system's reason
  kEmptyImageFile,         ///< `image` is a file of 0 bytes
  kNotAPicture,            ///< `image` is in no picture format that the check knows
  kDamagedPicture,         ///< `image` begins like a `text` picture but cannot be decoded
  kUnusualPictureFormat,   ///< `image` is a `text` picture: not GIF, PNG, JPEG or BMP
  kPictureNamedAsOtherFormat,  ///< `image` is a `text` picture whose extension says otherwise
  kPictureTooLarge,            ///< `image` is a `text` picture too large for an emoticon
  kPictureNotChecked,          ///< `image` is a `text` picture left undecoded: the pictures
                               ///< before it held all the pixels that are decoded in one pack
  kUtf8List,                   ///< the list is UTF-8 text; this is its first line beyond ASCII
  kByteOrderMark,              ///< a UTF-8 byte-order mark begins the first emoticon text
  kControlCharacter,           ///< emoticon `text`, the line's first such, holds control character
                               ///< `number` (a code point: the text read as UTF-8 when it is valid
                               ///< UTF-8, else as Windows-1250); it goes into the list as it is
};

/// One doubtful line: which list (as numbered by the caller), which line (from 1), why, and
/// what the wording of the kind needs. Texts are 8-bit, like the lists.
struct Finding {
  std::size_t list = 0;
  std::size_t line = 0;
  FindingKind kind = FindingKind::kUnclosedGroup;
  std::size_t number = 0;
  std::string text;
  std::string image;
  std::string other_name;
  std::size_t first_list = 0;
  std::size_t first_line = 0;
  int error = 0;  ///< kUnreadableImage: the system's errno, where `text` is its wording
};

/// Whether `a` comes before `b` in a report: by list, then by line.
inline bool ComesBefore(const Finding& a, const Finding& b) {
  return a.list != b.list ? a.list < b.list : a.line < b.line;
}

}  // namespace emoconv
