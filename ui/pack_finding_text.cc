// SPDX-License-Identifier: MIT
#include "ui/pack_finding_text.h"

#include <QCoreApplication>
#include <QStringList>
#include <string>

#include "conversion/control_characters.h"
#include "conversion/cp1250.h"
#include "conversion/failure_message.h"
#include "conversion/finding.h"
#include "packs/model/pack_text.h"
#include "ui/finding_text.h"
#include "ui/system_reason.h"

namespace {

/// The longest text or name quoted whole in a message; a longer one is cut with an ellipsis.
constexpr qsizetype kQuotedChars = 80;

/// Text from the pack as the window shows it: control characters and bytes that are no UTF-8
/// escaped ("\x1B"), as the command line shows them.
QString Shown(const std::string& utf8) {
  return QString::fromStdString(emoconv::EscapeControls(utf8));
}

QString Quoted(const std::string& utf8) {
  QString shown = Shown(utf8);
  if (shown.size() > kQuotedChars) shown = shown.left(kQuotedChars - 1) + QChar(0x2026);
  //: An emoticon text or a file name quoted inside a message.
  return QCoreApplication::translate("PackFindingText", "\"%1\"").arg(shown);
}

QString SkippedReason(const std::string& tag) {
  if (tag == "link") return QCoreApplication::translate("PackFindingText", "it is a link");
  if (tag == "special") return QCoreApplication::translate("PackFindingText", "it is no regular file (a device, a FIFO or the like)");
  if (tag == "path") return QCoreApplication::translate("PackFindingText", "its path is absolute or leads out of the pack");
  if (tag == "deep") return QCoreApplication::translate("PackFindingText", "it is nested too deep in folders");
  if (tag == "twice") return QCoreApplication::translate("PackFindingText", "the archive holds this path twice; the last copy is read, as unpacking it leaves it");
  if (tag == "shadow") return QCoreApplication::translate("PackFindingText", "it is a macOS shadow file, which Mastodon skips too");
  if (tag == "not png or gif") return QCoreApplication::translate("PackFindingText", "Mastodon imports only .png and .gif files");
  if (tag == "not downloaded") {
    return QCoreApplication::translate("PackFindingText", "the server could not download its picture when exporting, so the pack lacks it");
  }
  if (tag == "long") {
    return QCoreApplication::translate("PackFindingText", "its path is longer than 4,096 bytes or a name in it longer than 255 (shown cut)");
  }
  return QString::fromStdString(tag);
}

QString UnreadReason(const std::string& tag) {
  if (tag == "section") return QCoreApplication::translate("PackFindingText", "a section name without its closing \"]\"");
  if (tag == "header") return QCoreApplication::translate("PackFindingText", "a header line without \"=\"");
  if (tag == "no equals sign") return QCoreApplication::translate("PackFindingText", "a line without \"=\"");
  if (tag == "fields") return QCoreApplication::translate("PackFindingText", "it does not hold the fields its format needs");
  if (tag == "regular expression") {
    return QCoreApplication::translate("PackFindingText", "its texts are a regular expression, which the messenger's list cannot hold");
  }
  if (tag == "no picture") return QCoreApplication::translate("PackFindingText", "it names no picture");
  if (tag == "no dictionary") return QCoreApplication::translate("PackFindingText", "its entry is no dictionary");
  if (tag == "no name") return QCoreApplication::translate("PackFindingText", "it has no name");
  if (tag == "incomplete record") return QCoreApplication::translate("PackFindingText", "the list ends before this record's three lines");
  if (tag == "group without comma") return QCoreApplication::translate("PackFindingText", "a group line without a comma (no image name)");
  return QString::fromStdString(tag);
}

/// A problem of a picture, in the check's own sentences about image files.
QString PictureProblem(const emoconv::PackFinding& finding) {
  emoconv::Finding picture;
  picture.kind = static_cast<emoconv::FindingKind>(finding.problem);
  const std::string name = emoconv::ShortenedForMessage(emoconv::NameOfPath(finding.picture));
  const std::string detail = emoconv::ShortenedForMessage(finding.detail);
  picture.image = emoconv::Utf8ToCp1250(name).value_or("?");
  picture.text = emoconv::Utf8ToCp1250(detail).value_or(detail);
  picture.error = finding.error;
  return FindingText(picture);
}

/// The element of a definition file that defines an emoticon, where no line says it.
QString ElementWording(const emoconv::PackElement& element) {
  using Kind = emoconv::PackElement::Kind;
  switch (element.kind) {
    case Kind::kNone:
      return {};
    case Kind::kKey:
      //: Where a finding is, in a dictionary of pictures (Adium): %1 is the quoted key, a
      //: picture's name.
      return QCoreApplication::translate("PackFindingText", "key %1").arg(Quoted(element.key));
    case Kind::kIcon:
      //: Where a finding is, in a file of <icon> elements (XMPP): the element's number.
      return QCoreApplication::translate("PackFindingText", "icon %1").arg(element.number);
    case Kind::kEmoticon:
      //: Where a finding is, in a file of <emoticon> elements (KDE): the element's number.
      return QCoreApplication::translate("PackFindingText", "emoticon %1").arg(element.number);
    case Kind::kEmoji:
      //: Where a finding is, in a list of emoji (Misskey's meta.json): the entry's number.
      return QCoreApplication::translate("PackFindingText", "emoji %1").arg(element.number);
    case Kind::kFile:
      //: Where a finding is, in a dictionary of files (Pleroma's pack.json): %1 is the quoted
      //: shortcode.
      return QCoreApplication::translate("PackFindingText", "file %1").arg(Quoted(element.key));
  }
  return {};
}

/// Why a file of a pack could not be opened, in the window's language.
QString CannotOpenReason(const emoconv::PackFailure& failure) {
  if (failure.error != 0) return SystemReason(failure.error);
  if (failure.detail == "not a regular file") {
    //: A FIFO, a device or a socket, which the window does not read.
    return QCoreApplication::translate("PackFindingText", "It is not a regular file");
  }
  return Shown(emoconv::TrimSystemMessage(failure.detail));
}

/// How many definition files not read a message names.
constexpr std::size_t kFilesShown = 5;

/// The definition files not read, each quoted: the first few, then how many more.
QString FileList(const std::vector<std::string>& files) {
  QStringList shown;
  for (std::size_t i = 0; i < files.size() && i < kFilesShown; ++i) {
    shown.append(Quoted(files[i]));
  }
  const QString list = shown.join(QStringLiteral(", "));
  if (files.size() <= kFilesShown) return list;
  const int more = static_cast<int>(files.size() - kFilesShown);
  //: After the first few files of a list: how many more there are.
  return QCoreApplication::translate("PackFindingText", "%1 and %n more", nullptr, more).arg(list);
}

}  // namespace

QString PackPlaceWording(const emoconv::PackPlace& place, const QString& pack) {
  const QString file =
      Shown(place.file.empty() ? pack.toStdString() : emoconv::ShortenedForMessage(place.file));
  if (place.line > 0) {
    //: Where a finding is: a file of the pack and its line.
    return QCoreApplication::translate("PackFindingText", "%1, line %2").arg(file).arg(place.line);
  }
  const QString element = ElementWording(place.element);
  if (!element.isEmpty()) return QStringLiteral("%1 (%2)").arg(file, element);
  return file;
}

QString PackFindingWording(const emoconv::PackFinding& finding, const QString& pack) {
  using emoconv::PackFindingKind;
  const QString picture = Quoted(finding.picture);
  const QString text = Quoted(finding.text);
  switch (finding.kind) {
    case PackFindingKind::kSkippedEntry:
      return QCoreApplication::translate("PackFindingText", "%1 is left out: %2.").arg(picture, SkippedReason(finding.detail));
    case PackFindingKind::kUnreadLine:
      return QCoreApplication::translate("PackFindingText", "This line gives no emoticon: %1.").arg(UnreadReason(finding.detail));
    case PackFindingKind::kDifferingNetworkValue:
      return QCoreApplication::translate("PackFindingText", "The network value %1 differs from the first record's %2; every record is "
                "written with the network value of this window.")
          .arg(text, Quoted(finding.detail));
    case PackFindingKind::kEmptyText:
      return QCoreApplication::translate("PackFindingText", "An empty emoticon text of picture %1 is dropped.").arg(picture);
    case PackFindingKind::kTextNotStorable:
      return QCoreApplication::translate("PackFindingText", "The emoticon text %1 of picture %2 is dropped: Windows-1250 cannot hold it.")
          .arg(text, picture);
    case PackFindingKind::kTextWithControlCharacter:
      //: %3: the control character, escaped as a backslash, x and two hex digits.
      return QCoreApplication::translate("PackFindingText", "The emoticon text %1 of picture %2 holds the control character %3; it is dropped.")
          .arg(text, picture, Shown(finding.detail));
    case PackFindingKind::kTextNotUtf8:
      return QCoreApplication::translate("PackFindingText", "The emoticon text %1 of picture %2 has a broken encoding in the pack; it is dropped.")
          .arg(text, picture);
    case PackFindingKind::kLoneBackslash:
      return QCoreApplication::translate("PackFindingText", "%1 ends in a backslash that escapes nothing, the line's last character; it is kept as a backslash, as Pidgin keeps it.")
          .arg(text);
    case PackFindingKind::kRepeatedText:
      return QCoreApplication::translate("PackFindingText", "The emoticon text %1 is defined again, for picture %2; it stays with picture "
                "%3, as first defined at %4.")
          .arg(text, picture, Quoted(finding.detail), PackPlaceWording(finding.first, pack));
    case PackFindingKind::kPictureWithoutText:
      return QCoreApplication::translate("PackFindingText", "Picture %1 is left with no emoticon text; it is left out.").arg(picture);
    case PackFindingKind::kMissingPicture:
      return QCoreApplication::translate("PackFindingText", "Picture %1 is not in the pack.").arg(picture);
    case PackFindingKind::kPictureOutsidePack:
      return QCoreApplication::translate("PackFindingText", "The picture name %1 leads out of the pack; its emoticon is left out.")
          .arg(picture);
    case PackFindingKind::kPictureProblem:
      return PictureProblem(finding);
    case PackFindingKind::kUnusablePictureName:
      if (finding.detail.empty()) {
        return QCoreApplication::translate("PackFindingText", "The picture name %1 has a broken encoding in the pack; its emoticon is left out.")
            .arg(picture);
      }
      //: %2: the control character, escaped as a backslash, x and two hex digits.
      return QCoreApplication::translate("PackFindingText", "The picture name %1 holds the control character %2; its emoticon is left out.")
          .arg(picture, Shown(finding.detail));
    case PackFindingKind::kDefinitionFilesNotRead:
      //: %1 is a format's name as the command line gives it (pidgin, adium, ...); %2 a list of files.
      return QCoreApplication::translate("PackFindingText", "Only this definition file is read, as %1; not read: %2.")
          .arg(QString::fromStdString(finding.detail), FileList(finding.files));
    case PackFindingKind::kMoreSkipped: {
      const int more = static_cast<int>(finding.count);
      return QCoreApplication::translate("PackFindingText", "And %n more entries are left out, not named one by one.", nullptr, more);
    }
  }
  return {};
}

QString PackFailureWording(const emoconv::PackFailure& failure, const QString& pack) {
  // A file inside the pack is named with the pack, unless the pack is that file.
  const QString file = QString::fromStdString(failure.file);
  QString where = Quoted(pack.toStdString());
  if (!file.isEmpty() && file != pack && !pack.endsWith(u'/' + file)) {
    //: A file inside a pack: the file, then the pack (a folder or an archive).
    where = QCoreApplication::translate("PackFindingText", "%1 in %2")
                .arg(Quoted(failure.file), Quoted(pack.toStdString()));
  }
  const QString detail = Shown(failure.detail);
  using Kind = emoconv::PackFailure::Kind;
  switch (failure.kind) {
    case Kind::kCannotOpen:
      return QCoreApplication::translate("PackFindingText", "Cannot open %1. %2")
          .arg(where, CannotOpenReason(failure));
    case Kind::kNotAPack:
      return QCoreApplication::translate("PackFindingText", "No emoticon pack in %1: no definition file or picture of a known format.")
          .arg(where);
    case Kind::kTooLarge:
      return QCoreApplication::translate("PackFindingText", "Cannot read %1: it is larger than a pack may be (128 MiB unpacked, 16 MiB a "
                "file).")
          .arg(where);
    case Kind::kTooManyFiles:
      return QCoreApplication::translate("PackFindingText", "Cannot read %1: it holds more than 100,000 files.").arg(where);
    case Kind::kBrokenArchive:
      return QCoreApplication::translate("PackFindingText", "Cannot read the archive %1: %2").arg(where, detail);
    case Kind::kRefusedCompression:
      return QCoreApplication::translate("PackFindingText", "Cannot read the archive %1: it is packed with %2, and packs are read only "
                "from zip archives (stored or deflated) and tar archives (plain or gzipped).")
          .arg(where, detail);
    case Kind::kBrokenFile:
      if (failure.line > 0) {
        return QCoreApplication::translate("PackFindingText", "Cannot read %1, line %2: %3").arg(where).arg(failure.line).arg(detail);
      }
      return QCoreApplication::translate("PackFindingText", "Cannot read %1: %2").arg(where, detail);
    case Kind::kLongLine:
      return QCoreApplication::translate("PackFindingText", "Cannot read %1: line %2 is longer than 16,384 bytes.")
          .arg(where)
          .arg(failure.line);
    case Kind::kEntities:
      return QCoreApplication::translate("PackFindingText", "Cannot read %1: it declares XML entities, which a pack has no need of.")
          .arg(where);
    case Kind::kRefusedEncoding:
      //: %3 is the name of an encoding, as the file declares it.
      return QCoreApplication::translate("PackFindingText", "Cannot read %1, line %2: it declares the encoding %3, which packs are not read in (UTF-8, UTF-16, ISO-8859-1, ISO-8859-2 and Windows-1250 are).")
          .arg(where)
          .arg(failure.line)
          .arg(Quoted(failure.detail));
  }
  return {};
}

QString EmoticonsCounted(int number) {
  return QCoreApplication::translate("PackFindingText", "%n emoticon(s)", nullptr, number);
}

QString EmoticonsCountedAsObject(int number) {
  //: A count of emoticons as the object of a verb: after "left out" or "written".
  return QCoreApplication::translate("PackFindingText", "%n emoticon(s)", "object", number);
}

QString TextsCounted(int number) {
  return QCoreApplication::translate("PackFindingText", "%n text(s)", nullptr, number);
}

QString PicturesCounted(int number) {
  return QCoreApplication::translate("PackFindingText", "%n picture(s)", nullptr, number);
}

QString PackSummaryWording(const emoconv::PackSummary& summary) {
  const auto count = [](std::size_t number) { return static_cast<int>(number); };
  //: Sums up a pack: how many came in (%1-%3), how many were left out (%4, %5), how many
  //: pictures are missing (%6).
  return QCoreApplication::translate("PackFindingText", "The pack: %1, %2, %3; left out: %4, %5; %6.")
      .arg(EmoticonsCounted(count(summary.emoticons)), TextsCounted(count(summary.texts)),
           PicturesCounted(count(summary.pictures)), TextsCounted(count(summary.texts_dropped)),
           EmoticonsCountedAsObject(count(summary.emoticons_dropped)),
           QCoreApplication::translate("PackFindingText", "%n picture(s) missing", nullptr,
                                       count(summary.pictures_missing)));
}
