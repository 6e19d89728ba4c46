// SPDX-License-Identifier: MIT
#include "cli/pack_write_messages.h"

#include <cstring>

#include "cli/messages.h"
#include "conversion/control_characters.h"
#include "packs/model/pack_text.h"
#include "packs/model/shortcodes.h"

namespace emoconv::cli {
namespace {

// Unlike QuotedFromPack, this does not shorten, so paths of the output are shown whole.
std::string Quoted(std::string_view text) { return "\"" + EscapeControls(text) + "\""; }

/// A name or a text of the pack, cut as every message about a pack cuts it.
std::string QuotedFromPack(std::string_view text) { return Quoted(ShortenedForMessage(text)); }

// Builds the reason after "text ... left out: ". `in` is the " in a FORMAT pack" suffix that some
// reasons end with.
std::string TextReason(const WriteNote& note, std::string_view format) {
  const std::string in = " in a " + std::string(format) + " pack";
  switch (note.kind) {
    case WriteNoteKind::kEmptyText:
      return "an empty text";
    case WriteNoteKind::kControlCharacter:
      return "it holds a line end, another control character or bytes that are not UTF-8";
    case WriteNoteKind::kNotInCodePage:
      return "Windows-1250 cannot store a character of it";
    case WriteNoteKind::kCommaOrQuote:
      return "a definition list cannot hold a comma or a double quote in a text";
    case WriteNoteKind::kTextTooLong:
      // Pidgin limits count bytes and other formats count characters. For example, number 32 and
      // format "kde" give "longer than the 32 characters a text can have in a kde pack".
      return "longer than the " + std::to_string(note.number) + " " +
             (format == "pidgin" ? "bytes" : "characters") + " a text can have" + in;
    case WriteNoteKind::kLineTooLong:
      return "the picture's line" + in + " holds " + std::to_string(note.number) + " bytes at most";
    case WriteNoteKind::kQuoteBeforeComma:
      return "a phpBB pack cannot hold a quote followed by a comma";
    case WriteNoteKind::kNoShortcode:
      return "it is no :shortcode:, which is all a " + std::string(format) + " pack holds";
    case WriteNoteKind::kOneShortcode:
      return "a " + std::string(format) + " emoji has one shortcode, here " +
             QuotedFromPack(note.new_name);
    case WriteNoteKind::kShortcodeRule:
      if (format == "mastodon") {
        return "a Mastodon shortcode is two or more ASCII letters, digits or '_'";
      }
      // Any format other than mastodon gets the Misskey wording. A number above zero is the length
      // limit; zero means the character rule was broken.
      return note.number > 0
                 ? "a Misskey name has " + std::to_string(note.number) + " characters at most"
                 : "a Misskey name is ASCII letters, digits and '_'";
    case WriteNoteKind::kSameShortcode:
      return "the shortcode is taken, without regard to letter case, by " +
             QuotedFromPack(note.new_name);
    // Kinds with no reason here give an empty reason.
    default:
      return {};
  }
}

}  // namespace

std::string WriteNoteText(const WriteNote& note, std::string_view format) {
  const std::string picture = "picture " + QuotedFromPack(note.picture);
  const std::string left_out = "; its emoticon is left out";
  switch (note.kind) {
    case WriteNoteKind::kMissingPicture:
      return picture + " is not in the pack" + left_out;
    case WriteNoteKind::kPictureTooLarge:
      // The integer division gives whole MiB, dropping any remainder.
      return picture + " is larger than " + std::to_string(kLargestPicture / (1024 * 1024)) +
             " MiB" + left_out;
    case WriteNoteKind::kUnreadablePicture:
      return picture + " cannot be read: " + EscapeControls(note.text) + left_out;
    case WriteNoteKind::kPicturesPastBound:
      // The shift turns bytes into whole MiB, rounding down; 104,857,600 gives 100.
      return picture + " would take the pictures written past " +
             std::to_string(note.number >> 20) + " MiB" + left_out;
    case WriteNoteKind::kPictureSizeUnknown:
      return "a " + std::string(format) + " pack needs the size of " + picture +
             ", which is no picture whose size can be read" + left_out;
    case WriteNoteKind::kNoTextLeft:
      return "none of the texts of " + picture + " can be written" + left_out;
    case WriteNoteKind::kPictureRenamed:
      return picture + " is written as " + QuotedFromPack(note.new_name);
    case WriteNoteKind::kDetailLeftOut:
      // A count above zero is added, with "emoticon" for exactly one.
      return "a " + std::string(format) + " pack cannot hold the " + note.text +
             (note.number > 0 ? " of " + std::to_string(note.number) +
                                    (note.number == 1 ? " emoticon" : " emoticons")
                              : "") +
             "; it is left out";
    case WriteNoteKind::kShortcodeFromPicture:
      // `new_name` is passed through TextOfShortcode before it is quoted.
      return "no text of " + picture + " is a :shortcode:; it is written as " +
             QuotedFromPack(TextOfShortcode(note.new_name)) + ", from the picture's name";
    case WriteNoteKind::kPictureType:
      // A type of "?" means the inspector could not tell a picture type from the bytes.
      return picture + " is " + (note.text == "?" ? "no picture" : "a " + note.text + " picture") +
             ", which a " + std::string(format) + " server does not take" + left_out;
    case WriteNoteKind::kPictureBytesOver:
      // Bytes are turned into whole KiB, rounding down; 262,144 gives 256.
      return picture + " is larger than the " + std::to_string(note.number / 1024) + " KiB a " +
             std::string(format) + " server takes" + left_out;
    case WriteNoteKind::kPicturePixelsOver:
      return picture + " has more than the " + std::to_string(note.number) + " pixels a " +
             std::string(format) + " server takes" + left_out;
    case WriteNoteKind::kPictureBytesAdvice:
      return picture + " is larger than " + std::to_string(note.number / 1024) + " KiB; a " +
             std::string(format) +
             " server advises smaller pictures, which Mastodon's users also see";
    case WriteNoteKind::kPictureTypeAdvice:
      return picture + " is a " + note.text + " picture, which other fediverse servers than " +
             std::string(format) + " may not show";
    case WriteNoteKind::kFileNameRule:
      return picture + " would be written as " + QuotedFromPack(note.new_name) +
             ", a file name that a " + std::string(format) + " server skips" + left_out;
    case WriteNoteKind::kInfoChanged:
      return "the pack's " + note.text + " holds a line end or a double quote, which a " +
             std::string(format) +
             " pack cannot hold there: a blank or an apostrophe stands for it";
    default:
      // Every kind not named above concerns a text: the text is quoted, and TextReason supplies
      // why it was left out.
      return "text " + QuotedFromPack(note.text) + " left out: " + TextReason(note, format);
  }
}

std::string PackWrittenSummary(std::string_view where, std::size_t emoticons, std::size_t texts,
                               std::size_t pictures, std::size_t notes) {
  std::string summary = EscapeControls(where) + ": " + Counted(emoticons, "emoticon", "emoticons") +
                        ", " + Counted(texts, "text", "texts") + ", " +
                        Counted(pictures, "picture", "pictures") + " written";
  // The note count is added only when there are notes, pointing at the lines printed before the
  // summary.
  if (notes > 0) summary += "; " + Counted(notes, "note", "notes") + " above";
  return summary + ".";
}

std::string PackOutputFailureText(const PackOutputFailure& failure) {
  switch (failure.kind) {
    case PackOutputFailure::Kind::kFolderNotEmpty:
      return "Cannot write the pack into " + Quoted(failure.path) +
             ": it exists and is not an empty folder.";
    case PackOutputFailure::Kind::kArchive:
      return "Cannot make the archive " + Quoted(failure.path) + ": " +
             EscapeControls(failure.reason) + ".";
    case PackOutputFailure::Kind::kWrite:
      return "Cannot write file " + Quoted(failure.path) + ": " + std::strerror(failure.number) +
             ".";
    case PackOutputFailure::Kind::kCreate:
    // kCreate and kNone both fall through to the create sentence, built from the path and strerror
    // of `number`.
    case PackOutputFailure::Kind::kNone:
      break;
  }
  return "Cannot create " + Quoted(failure.path) + ": " + std::strerror(failure.number) + ".";
}

std::string PackNeedsFolderOrArchive(std::string_view format) {
  // The endings listed must match the archive endings the export accepts for a pack format.
  return "a " + std::string(format) +
         " pack has pictures beside its definition file: give --pack-dir FOLDER, or -o with an "
         "archive name ending in .tar.gz, .tgz, .zip or .jisp";
}

std::string UnknownWriteFormat(std::string_view name, std::string_view known) {
  return "--to " + EscapeControls(name) + ": unknown format (known: " + std::string(known) + ")";
}

}  // namespace emoconv::cli
