// SPDX-License-Identifier: MIT
#include "cli/pack_messages.h"

#include <optional>

#include "cli/messages.h"
#include "conversion/control_characters.h"
#include "conversion/cp1250.h"
#include "conversion/failure_message.h"
#include "packs/model/pack_text.h"
#include "packs/pipeline/open_pack.h"

namespace emoconv::cli {
namespace {

// The text is shortened before its control characters are escaped, so the escapes added afterwards
// are never cut off.
std::string Quoted(std::string_view text) {
  return "\"" + EscapeControls(ShortenedForMessage(text)) + "\"";
}

// An empty file name stands for the pack itself. Any other name gets the prefix, which is not
// shortened, and the escaping covers the whole result. For example, pack "x.zip" with prefix
// "x.zip/" and file "a/b.txt" gives x.zip/a/b.txt.
std::string FileName(const std::string& file, const PackNaming& naming) {
  return EscapeControls(file.empty() ? naming.pack : naming.prefix + ShortenedForMessage(file));
}

/// The definition files not read, each quoted: the first few, then how many more.
std::string FileList(const std::vector<std::string>& files) {
  // Example: with eight files, the first five are quoted and separated by ", ", then " and 3 more"
  // is added.
  constexpr std::size_t kShown = 5;
  std::string list;
  for (std::size_t i = 0; i < files.size() && i < kShown; ++i) {
    list += (i == 0 ? "" : ", ") + Quoted(files[i]);
  }
  if (files.size() > kShown) list += " and " + std::to_string(files.size() - kShown) + " more";
  return list;
}

// Each tag set by the pack reader gets its sentence here; any other tag is shown as it stands.
std::string SkippedReason(std::string_view tag) {
  if (tag == "link") return "it is a link";
  if (tag == "special") return "it is no regular file (a device, a FIFO or the like)";
  if (tag == "path") return "its path is absolute or leads out of the pack";
  if (tag == "deep") return "it is nested too deep in folders";
  if (tag == "twice")
    return "the archive holds this path twice; the last copy is read, as unpacking it leaves it";
  if (tag == "shadow") return "it is a macOS shadow file, which Mastodon skips too";
  if (tag == "not png or gif") return "Mastodon imports only .png and .gif files";
  if (tag == "not downloaded") {
    return "the server could not download its picture when exporting, so the pack lacks it";
  }
  if (tag == "long") {
    return "its path is longer than 4,096 bytes or a name in it longer than 255 (shown cut)";
  }
  return std::string(tag);
}

// Each tag for a line that gave no emoticon gets its sentence here; an unknown tag is shown as it
// stands.
std::string UnreadReason(std::string_view tag) {
  if (tag == "section") return "a section name without its closing ']'";
  if (tag == "header") return "a header line without '='";
  if (tag == "no equals sign") return "a line without '='";
  if (tag == "fields") return "it does not hold the fields its format needs";
  if (tag == "regular expression")
    return "its texts are a regular expression, which the messenger's list cannot hold";
  if (tag == "no picture") return "it names no picture";
  if (tag == "no dictionary") return "its entry is no dictionary";
  if (tag == "no name") return "it has no name";
  if (tag == "incomplete record") return "the list ends before this record's three lines";
  if (tag == "group without comma") return "a group line without a comma (no image name)";
  return std::string(tag);
}

/// The picture check's wording of `finding`, through the list check's own sentences. They are
/// Windows-1250, so a picture name the code page cannot hold (an emoji) is put in afterwards.
std::string PictureProblem(const PackFinding& finding) {
  // This byte marks the picture name's place when the name has no Windows-1250 form. The real
  // UTF-8 name is put there after the text is converted back.
  constexpr char kNamePlace = '\x01';
  const std::optional<std::string> image = Utf8ToCp1250(finding.picture);
  Finding picture;
  // The cast requires `finding.problem` to hold a value of FindingKind, the list check's own
  // kinds.
  picture.kind = static_cast<FindingKind>(finding.problem);
  picture.image = image.value_or(std::string(1, kNamePlace));
  // A detail that Windows-1250 cannot hold is passed on unconverted.
  picture.text = Utf8ToCp1250(ShortenedForMessage(finding.detail))
                     .value_or(ShortenedForMessage(finding.detail));
  // The callback gives an empty string for any number it is asked for. The list check's sentence
  // is turned back from Windows-1250 into UTF-8.
  std::string text = Cp1250ToUtf8(FindingText(picture, [](std::size_t) { return std::string(); }));
  // Only the marker byte between the two quotes is replaced, so the quotes stay. The replacement
  // happens only when the name failed to convert and the sentence quotes it.
  const std::size_t at = text.find(std::string{'"', kNamePlace, '"'});
  if (!image && at != std::string::npos)
    text.replace(at + 1, 1, ShortenedForMessage(finding.picture));
  return EscapeControls(text);
}

}  // namespace

std::string PackPlaceText(const PackPlace& place, const PackNaming& naming) {
  std::string text = FileName(place.file, naming);
  if (place.line > 0) return text + ":" + std::to_string(place.line);
  const std::string element = PackElementText(place.element);
  if (!element.empty()) return text + " (" + EscapeControls(ShortenedForMessage(element)) + ")";
  return text;
}

// The quoted picture and " of picture ..." are built once, because several kinds reuse them.
std::string PackFindingText(const PackFinding& finding, const PackNaming& naming) {
  const std::string picture = "picture " + Quoted(finding.picture);
  const std::string of_picture = " of " + picture;
  switch (finding.kind) {
    case PackFindingKind::kSkippedEntry:
      return Quoted(finding.picture) + " is left out: " + SkippedReason(finding.detail);
    case PackFindingKind::kUnreadLine:
      return "gives no emoticon: " + UnreadReason(finding.detail);
    case PackFindingKind::kDifferingNetworkValue:
      // `text` holds this record's network value and `detail` the first record's.
      return "network value " + Quoted(finding.text) + " differs from the first record's " +
             Quoted(finding.detail) + "; every record is written with the one of --net";
    case PackFindingKind::kEmptyText:
      return "an empty emoticon text" + of_picture + " is dropped";
    case PackFindingKind::kTextNotStorable:
      return "emoticon text " + Quoted(finding.text) + of_picture +
             " is dropped: Windows-1250 cannot hold it";
    case PackFindingKind::kTextWithControlCharacter:
      return "emoticon text " + Quoted(finding.text) + of_picture +
             " holds the control character " + finding.detail + "; it is dropped";
    case PackFindingKind::kTextNotUtf8:
      return "emoticon text " + Quoted(finding.text) + of_picture +
             " has a broken encoding in the pack; it is dropped";
    case PackFindingKind::kLoneBackslash:
      return Quoted(finding.text) +
             " ends in a backslash that escapes nothing, the line's last character; it is kept "
             "as a backslash, as Pidgin keeps it";
    case PackFindingKind::kRepeatedText:
      // `detail` is the picture the text stays with, and `first` the place where the text was
      // first defined, rendered through PackPlaceText.
      return "emoticon text " + Quoted(finding.text) + " is defined again, for " + picture +
             "; it stays with picture " + Quoted(finding.detail) + ", as first defined at " +
             PackPlaceText(finding.first, naming);
    case PackFindingKind::kPictureWithoutText:
      return picture + " is left with no emoticon text; it is left out";
    case PackFindingKind::kMissingPicture:
      // An empty `detail` ends the sentence at "is not in the pack"; any other detail adds that
      // the emoticon is left out of the list.
      return picture + " is not in the pack" +
             (finding.detail.empty() ? "" : "; its emoticon is left out of the folder's list");
    case PackFindingKind::kPictureOutsidePack:
      return "picture name " + Quoted(finding.picture) +
             " leads out of the pack; its emoticon is left out";
    case PackFindingKind::kPictureProblem:
      return PictureProblem(finding);
    case PackFindingKind::kUnusablePictureName:
      // An empty `detail` means the name's encoding is broken; otherwise `detail` names the
      // control character.
      return "picture name " + Quoted(finding.picture) +
             (finding.detail.empty() ? " has a broken encoding in the pack"
                                     : " holds the control character " + finding.detail) +
             "; its emoticon is left out";
    case PackFindingKind::kDefinitionFilesNotRead:
      // `detail` says why only one file is read, and `files` lists the others, shortened by
      // FileList.
      return "only this definition file is read, as " + finding.detail +
             "; not read: " + FileList(finding.files);
    case PackFindingKind::kMoreSkipped:
      return "and " + Counted(finding.count, "more entry is", "more entries are") +
             " left out, not named one by one";
  }
  // Reached only for a kind value outside the cases above; it gives an empty string.
  return {};
}

// A failure naming the pack's own path, or no file, is shown as the pack's path alone. This keeps
// the prefix from being put before the pack's own name.
std::string PackFailureText(const PackFailure& failure, const PackNaming& naming) {
  std::string where = FileName(failure.file, naming);
  if (failure.file == naming.pack || failure.file.empty()) where = EscapeControls(naming.pack);
  const std::string in = "\"" + where + "\"";
  switch (failure.kind) {
    case PackFailure::Kind::kCannotOpen:
      // `detail` is a system message; it is trimmed, and WithFullStop ends the sentence.
      return WithFullStop("Cannot open " + in + ". " + TrimSystemMessage(failure.detail));
    case PackFailure::Kind::kNotAPack:
      // An empty detail or "folder" gives the general sentence. Any other detail names the format
      // read, so "adium" gives "No adium pack in ...".
      return failure.detail.empty() || failure.detail == "folder"
                 ? "No emoticon pack in " + in +
                       ": no definition file or picture of a known format."
                 : "No " + failure.detail + " pack in " + in + ".";
    case PackFailure::Kind::kTooLarge:
      return "Cannot read " + in +
             ": it is larger than a pack may be (128 MiB unpacked, 16 MiB "
             "a file).";
    case PackFailure::Kind::kTooManyFiles:
      return "Cannot read " + in + ": it holds more than 100,000 files.";
    case PackFailure::Kind::kBrokenArchive:
      return WithFullStop("Cannot read the archive " + in + ": " + failure.detail);
    case PackFailure::Kind::kRefusedCompression:
      return "Cannot read the archive " + in + ": it is packed with " + failure.detail +
             ", and packs are read only from zip archives (stored or deflated) and tar archives "
             "(plain or gzipped).";
    case PackFailure::Kind::kBrokenFile:
      // A line of zero leaves ", line N" out of the message.
      return WithFullStop("Cannot read " + in +
                          (failure.line > 0 ? ", line " + std::to_string(failure.line) : "") +
                          ": " + failure.detail);
    case PackFailure::Kind::kLongLine:
      return "Cannot read " + in + ": line " + std::to_string(failure.line) +
             " is longer than 16,384 bytes.";
    case PackFailure::Kind::kEntities:
      return "Cannot read " + in + ": it declares XML entities, which a pack has no need of.";
    case PackFailure::Kind::kRefusedEncoding:
      return "Cannot read " + in + ", line " + std::to_string(failure.line) +
             ": it declares the encoding " + Quoted(failure.detail) +
             ", which packs are not read in (UTF-8, UTF-16, ISO-8859-1, ISO-8859-2 and "
             "Windows-1250 are).";
  }
  // Reached only for a kind value outside the cases above; it gives an empty string.
  return {};
}

// Counted picks the singular or plural word for each count. The named counts come first, then what
// was left out and what is missing.
std::string PackSummaryText(const PackSummary& summary) {
  return "Pack: " + Counted(summary.emoticons, "emoticon", "emoticons") + ", " +
         Counted(summary.texts, "text", "texts") + ", " +
         Counted(summary.pictures, "picture", "pictures") + " named; " +
         Counted(summary.texts_dropped, "text", "texts") + " and " +
         Counted(summary.emoticons_dropped, "emoticon", "emoticons") + " left out, " +
         Counted(summary.pictures_missing, "picture", "pictures") + " missing.";
}

std::string PackDirNotEmpty(std::string_view dir) {
  return "Cannot write the pack into \"" + std::string(dir) +
         "\": it exists and is not an empty folder.";
}

// The create-failure wording for `path` and `reason`, closed by WithFullStop.
std::string PackDirFailure(std::string_view path, std::string_view reason) {
  return WithFullStop(CreateFailureMessage(path, reason));
}

// The known list is fixed text here, so it must follow the formats that --from and --to accept.
std::string UnknownPackFormat(std::string_view option, std::string_view name) {
  return "unknown format '" + std::string(name) + "' for " + std::string(option) +
         " (known: definitions, zelvo, pidgin, adium, xmpp, kde, miranda, phpbb, folder)";
}

}  // namespace emoconv::cli
