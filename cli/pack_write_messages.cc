// SPDX-License-Identifier: MIT
#include "cli/pack_write_messages.h"

#include <cstring>

#include "cli/messages.h"
#include "conversion/control_characters.h"
#include "packs/model/pack_text.h"

namespace emoconv::cli {
namespace {

std::string Quoted(std::string_view text) { return "\"" + EscapeControls(text) + "\""; }

/// A name or a text of the pack, cut as every message about a pack cuts it.
std::string QuotedFromPack(std::string_view text) { return Quoted(ShortenedForMessage(text)); }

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
      return "longer than the " + std::to_string(note.number) + " " +
             (format == "pidgin" ? "bytes" : "characters") + " a text can have" + in;
    case WriteNoteKind::kLineTooLong:
      return "the picture's line" + in + " holds " + std::to_string(note.number) + " bytes at most";
    case WriteNoteKind::kQuoteBeforeComma:
      return "a phpBB pack cannot hold a quote followed by a comma";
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
      return picture + " is larger than " + std::to_string(kLargestPicture / (1024 * 1024)) +
             " MiB" + left_out;
    case WriteNoteKind::kUnreadablePicture:
      return picture + " cannot be read: " + EscapeControls(note.text) + left_out;
    case WriteNoteKind::kPicturesPastBound:
      return picture + " would take the pictures written past " +
             std::to_string(note.number >> 20) + " MiB" + left_out;
    case WriteNoteKind::kPictureSizeUnknown:
      return "a " + std::string(format) + " pack needs the size of " + picture +
             ", which is no picture whose size can be read" + left_out;
    case WriteNoteKind::kNoTextLeft:
      return "none of the texts of " + picture + " can be written" + left_out;
    case WriteNoteKind::kPictureRenamed:
      return picture + " is written as " + QuotedFromPack(note.new_name);
    case WriteNoteKind::kInfoChanged:
      return "the pack's " + note.text + " holds a line end or a double quote, which a " +
             std::string(format) +
             " pack cannot hold there: a blank or an apostrophe stands for it";
    default:
      return "text " + QuotedFromPack(note.text) + " left out: " + TextReason(note, format);
  }
}

std::string PackWrittenSummary(std::string_view where, std::size_t emoticons, std::size_t texts,
                               std::size_t pictures, std::size_t notes) {
  std::string summary = EscapeControls(where) + ": " + Counted(emoticons, "emoticon", "emoticons") +
                        ", " + Counted(texts, "text", "texts") + ", " +
                        Counted(pictures, "picture", "pictures") + " written";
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
    case PackOutputFailure::Kind::kNone:
      break;
  }
  return "Cannot create " + Quoted(failure.path) + ": " + std::strerror(failure.number) + ".";
}

std::string PackNeedsFolderOrArchive(std::string_view format) {
  return "a " + std::string(format) +
         " pack has pictures beside its definition file: give --pack-dir FOLDER, or -o with an "
         "archive name ending in .tar.gz, .tgz, .zip or .jisp";
}

std::string UnknownWriteFormat(std::string_view name, std::string_view known) {
  return "--to " + EscapeControls(name) + ": unknown format (known: " + std::string(known) + ")";
}

}  // namespace emoconv::cli
