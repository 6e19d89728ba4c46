// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/finding.h"

namespace emoconv {

/// What an image file turned out to be when it was opened.
struct ImageFile {
  enum class State {
    kPicture,      ///< a picture in `format`: decoded whole, with its size, in an emoticon
                   ///< format; only recognised, without a size, in another one
    kEmpty,        ///< a file of 0 bytes
    kNotAPicture,  ///< no known picture format begins like this file
    kDamaged,      ///< it begins like a picture in `format`, but a viewer cannot show all of
                   ///< it; its size is known when its header is whole
    kUnreadable,   ///< it cannot be opened or read; `reason` says why
    kTooLarge,     ///< a picture in `format` too large for an emoticon, not decoded
    kNotChecked,   ///< a picture in `format`, its size from its header, not decoded: the
                   ///< pixels its pack may have decoded were spent on other pictures
  };
  State state = State::kPicture;
  std::string format;     ///< the format its first bytes show, in lower case ("gif", "png", "jpeg")
  std::string reason;     ///< the system's reason, 8-bit text like the lists
  std::size_t width = 0;  ///< of a picture, in pixels; 0 when not known
  std::size_t height = 0;  ///< of a picture, in pixels; 0 when not known
  int error = 0;           ///< kUnreadable: the system's errno, where `reason` is its wording
};

/// The reasons of an unreadable image file that are not the system's, in English; the window
/// knows them by these words to say them in its own language.
inline constexpr std::string_view kImageIsAFolder = "it is a folder";
inline constexpr std::string_view kImageNotARegularFile = "it is not a regular file";
inline constexpr std::string_view kImageLargerThanRead = "larger than 16 MiB";

/// Whether `file`'s size in pixels is known: from a whole header, whether or not the pixels
/// after it decode.
inline bool HasKnownSize(const ImageFile& file) { return file.width > 0 && file.height > 0; }

/// Opens the image files of one folder. Abstract so that the check stays free of file access
/// and picture readers: the callers bring one, and tests a stand-in.
class ImageInspector {
 public:
  virtual ~ImageInspector() = default;

  /// Opens the file `name` (8-bit, like the lists) of the folder, reading at most a bound.
  virtual ImageFile Inspect(std::string_view name) = 0;
};

/// Whether programs that show emoticons read pictures of `format`: GIF, PNG, JPEG and BMP.
bool IsEmoticonFormat(std::string_view format);

/// Whether the extension of `name` is one that `format` is known by, in any letter case
/// ("x.JPG" for "jpeg").
bool NameFitsFormat(std::string_view name, std::string_view format);

/// The doubtful thing about an image file that the list names, or nothing when it is a picture
/// that programs showing emoticons read by its name. The finding's `text` takes the format or
/// the reason.
std::optional<FindingKind> FindingOfImage(std::string_view name, const ImageFile& file);

}  // namespace emoconv
