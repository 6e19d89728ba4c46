// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/image_file.h"
#include "imaging/picture_bytes_inspector.h"
#include "packs/model/pack.h"

namespace emoconv {

/// Why a text, a picture or an emoticon did not go into a written pack as the pack has it.
enum class WriteNoteKind {
  kEmptyText,           ///< an empty text: no format holds one
  kControlCharacter,    ///< the text holds a line end or another control character
  kNotInCodePage,       ///< the text holds a character that Windows-1250 cannot store
  kCommaOrQuote,        ///< a definition list cannot hold a comma or a double quote in a text
  kTextTooLong,         ///< the text is longer than `number` (bytes or characters, by format)
  kLineTooLong,         ///< the format's line of `number` bytes cannot take this text too
  kQuoteBeforeComma,    ///< a `.pak` field cannot hold a quote followed by a comma
  kMissingPicture,      ///< the pack names `picture` and lacks it: the emoticon is left out
  kPictureTooLarge,     ///< `picture` is larger than the writers read: the emoticon is left out
  kUnreadablePicture,   ///< `picture` cannot be read (`text`: why): the emoticon is left out
  kPictureSizeUnknown,  ///< the format needs `picture`'s size, which no whole header gives
  kPicturesPastBound,   ///< `picture` would take the pictures written past `number` bytes: the
                        ///< emoticon is left out
  kNoTextLeft,          ///< none of the emoticon's texts could be written: it is left out
  kPictureRenamed,      ///< `picture` is written as `new_name`
  kInfoChanged,    ///< the pack's `text` ("name", ...) held a line end, another control character,
                   ///< bytes that are no UTF-8 or a character its place cannot: a blank or an
                   ///< apostrophe stands for it
  kDetailLeftOut,  ///< the format cannot hold `text` (a `PackDetail` name: "category", ...),
                   ///< which `number` emoticons have (0: the pack's own): it is left out
  kNoShortcode,    ///< `text` is no ":shortcode:", which is all the format holds: left out
  kShortcodeFromPicture,  ///< no text is a ":shortcode:": the picture's name gives `new_name`
  kOneShortcode,          ///< the format gives a picture one shortcode, `new_name`: `text` left out
  kShortcodeRule,         ///< the shortcode of `text` breaks the format's rule for shortcodes
  kSameShortcode,         ///< the shortcode of `text` is taken, ignoring case, by `new_name`
  kPictureType,           ///< the server takes no picture of this type (`text`: its type): left out
  kPictureBytesOver,      ///< the picture has more than the `number` bytes the server takes
  kPicturePixelsOver,     ///< the picture has more than the `number` pixels the server takes
  kPictureBytesAdvice,    ///< the picture has more than the `number` bytes advised: a mild note
  kPictureTypeAdvice,  ///< other servers may not show a picture of this type (`text`): a mild note
  kFileNameRule,       ///< the picture's name as written, `new_name`, breaks the server's rule
                       ///< for file names: left out
};

/// What beyond texts and pictures a pack may carry, as bits of `FormatWriter::details`.
enum PackDetail : unsigned {
  kDetailCategory = 1,
  kDetailKeywords = 2,
  kDetailLicense = 4,       ///< an emoticon's licence
  kDetailHomepage = 8,      ///< the pack's homepage
  kDetailPackLicense = 16,  ///< the pack's licence
};

/// The name a note gives `detail`: "category", "keywords", "licence", "homepage",
/// "pack licence".
const char* PackDetailName(PackDetail detail);

/// One thing a writer could not write as the pack has it.
struct WriteNote {
  WriteNoteKind kind = WriteNoteKind::kEmptyText;
  std::size_t emoticon = 0;  ///< from 0, in the pack's order; past the last: the pack's own
  std::string text;          ///< the text concerned, UTF-8
  std::string picture;       ///< the picture's path in the pack
  std::string new_name;      ///< the name it is written under
  std::size_t number = 0;
};

/// One file of a written pack: its path inside the pack ('/' between folders) and its bytes.
struct WrittenFile {
  std::string path;
  std::string bytes;
};

/// Where an emoticon of the pack went in the written pack.
struct WrittenEmoticon {
  std::size_t emoticon = 0;  ///< from 0, in the pack's order; past the last: the pack's own
  std::string file;          ///< its picture's name beside the definition file, UTF-8
  std::size_t line = 0;      ///< where the definition file defines it, from 1; 0: not told
};

/// A pack written in a format: its files, and what it could not hold.
struct WrittenPack {
  /// The definition file first, then the pictures, unless only the definition file was asked
  /// for.
  std::vector<WrittenFile> files;
  std::vector<WrittenEmoticon> written;  ///< the emoticons written, in the pack's order
  std::vector<WriteNote> notes;
  std::size_t emoticons = 0;  ///< how many emoticons it holds
  std::size_t texts = 0;      ///< how many texts it holds
};

/// What a writer needs besides the pack.
struct WriteSettings {
  std::string network_value = "-1";  ///< the messenger's list: Windows-1250 bytes
  /// The folder inside an archive that holds the pack (`.jisp`); empty: none.
  std::string archive_folder;
  PictureBytesInspector* inspector = nullptr;  ///< for formats that record picture sizes
  /// Whether the pictures are read and written beside the definition file. Without them (a
  /// list alone), no picture is read and an emoticon is never left out for its picture.
  bool with_pictures = true;
  /// The definition file's name, which no picture may take.
  std::string definition_file;
  /// More names no picture may take: those by which the readers find a definition file.
  std::vector<std::string> reserved_names;
};

struct FormatWriter;

/// The largest picture the writers copy.
inline constexpr std::size_t kLargestPicture = 16 * 1024 * 1024;
/// The most bytes of pictures one written pack holds: as much as a pack read may unpack to.
inline constexpr std::size_t kLargestWrittenPictures = std::size_t{128} << 20;

/// Writes `pack` with `writer`, its pictures copied byte for byte from `files`: plans it (the
/// texts the format holds, every picture's name by one rule, the pictures read), then writes
/// the definition file. The definition file and the pictures lie flat beside each other. One
/// picture that cannot be read leaves out its emoticons only, with a note.
WrittenPack WritePack(const Pack& pack, const FormatWriter& writer, const PackFiles& files,
                      const WriteSettings& settings);

}  // namespace emoconv
