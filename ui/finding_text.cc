// SPDX-License-Identifier: MIT
#include "ui/finding_text.h"

#include <QCoreApplication>

#include "conversion/control_characters.h"
#include "conversion/cp1250.h"
#include "conversion/image_file.h"
#include "imaging/picture_limits.h"
#include "ui/system_reason.h"
#include "ui/text_codec.h"

// Every wording goes through Qt's translations under the context "FindingText"; the English
// here is the source language.

namespace {

/// How many characters of a text or a name a message quotes: a line may be of any length, and
/// a message is read whole.
constexpr qsizetype kQuotedChars = 80;

/// Control characters are shown escaped ("\x1B"), as the command line shows them.
QString Quoted(const std::string& text) {
  // Takes one byte beyond the limit, so that a text longer than 80 bytes still decodes to more
  // than 80 characters and gets cut below; the code page is decoded before control characters are
  // escaped, and escaping only lengthens the text.
  QString shown = QString::fromStdString(emoconv::EscapeControls(
      emoconv::Cp1250ToUtf8(text.substr(0, static_cast<std::size_t>(kQuotedChars) + 1))));
  // Keeps 79 characters and adds the ellipsis U+2026, so a quote never exceeds 80 characters: a
  // 100-byte text reads 81 bytes, shows 81 characters, and becomes 79 plus the ellipsis.
  if (shown.size() > kQuotedChars) shown = shown.left(kQuotedChars - 1) + QChar(0x2026);
  //: An emoticon text or a file name quoted inside a message.
  return QCoreApplication::translate("FindingText", "\"%1\"").arg(shown);
}

// Qt's plural form for %n takes an int, so each count is narrowed here before it is passed.
int Count(std::size_t number) { return static_cast<int>(number); }

/// Why an image file cannot be read, in the window's language.
QString UnreadableReason(const emoconv::Finding& finding) {
  // An error number from the system is worded by SystemReason first; otherwise the three known
  // markers get their own wording, and any other text is shown as it stands, decoded from the code
  // page.
  if (finding.error != 0) return SystemReason(finding.error);
  if (finding.text == emoconv::kImageIsAFolder) {
    return QCoreApplication::translate("FindingText", "it is a folder");
  }
  if (finding.text == emoconv::kImageNotARegularFile) {
    return QCoreApplication::translate("FindingText", "it is not a regular file");
  }
  if (finding.text == emoconv::kImageLargerThanRead) {
    return QCoreApplication::translate("FindingText", "it is larger than 16 MiB");
  }
  return DecodeCp1250Text(finding.text);
}

// The format's name is decoded and put in capitals, so "png" shows as "PNG".
QString FormatName(const std::string& format) { return DecodeCp1250Text(format).toUpper(); }

}  // namespace

// Words one finding in the window's language: each kind has its own message, and a few kinds
// choose between two sentences by the finding's number or its line. Quoted texts and names pass
// through Quoted, so each stays short and shows its control characters escaped.
QString FindingText(const emoconv::Finding& finding) {
  using emoconv::FindingKind;
  switch (finding.kind) {
    case FindingKind::kUnclosedGroup:
      return QCoreApplication::translate(
          "FindingText",
          "The group never closes: no field before the image file name ends with \")\".");
    case FindingKind::kGroupWithoutComma:
      return QCoreApplication::translate(
          "FindingText",
          "Group line without a comma: it has no image file name, so it gives no record.");
    case FindingKind::kQuoteCutAtComma:
      //: %1 is the field's number, counted from 1.
      return QCoreApplication::translate("FindingText",
                                         "Field %1 has an odd number of double quotes: a comma "
                                         "inside a quoted text cuts it, so its records are wrong.")
          .arg(finding.number);
    case FindingKind::kParenthesisNotFirst:
      return QCoreApplication::translate(
          "FindingText",
          "The line's \"(\" comes after other characters, so the line converts as a plain line, "
          "not as a group.");
    // The number is the line's count of fields; passing it as %n lets a translation choose its
    // plural form.
    case FindingKind::kPlainLineExtraFields:
      return QCoreApplication::translate(
          "FindingText",
          "Plain line with %n fields: the fields between the emoticon text and the image file "
          "name are dropped.",
          nullptr, Count(finding.number));
    case FindingKind::kPlainLineWithoutComma:
      return QCoreApplication::translate(
          "FindingText",
          "Plain line without a comma: the whole line is both the emoticon text and the image "
          "file name.");
    case FindingKind::kEmptyTexts:
      // A single empty text gets its own sentence, beginning with "An" rather than a count.
      if (finding.number == 1) {
        return QCoreApplication::translate(
            "FindingText", "An emoticon text is empty once its double quotes are removed.");
      }
      return QCoreApplication::translate(
          "FindingText", "%n emoticon texts are empty once their double quotes are removed.",
          nullptr, Count(finding.number));
    case FindingKind::kRepeatedText:
      if (finding.first_line == finding.line) {
        return QCoreApplication::translate(
                   "FindingText",
                   "Emoticon text %1 is defined %n times; this is its first definition.", nullptr,
                   Count(finding.number))
            .arg(Quoted(finding.text));
      }
      // Both arguments are filled in one pass, so a quoted text that itself holds "%2" is not
      // replaced a second time.
      return QCoreApplication::translate(
                 "FindingText",
                 "Emoticon text %1 is defined again; it is first defined on line %2.")
          .arg(Quoted(finding.text), QString::number(finding.first_line));
    case FindingKind::kEmptyImageName:
      return QCoreApplication::translate("FindingText", "The image file name is empty.");
    case FindingKind::kMissingImage:
      // A name in other_name means that a file differing only in letter case was found; it is
      // quoted as well.
      if (finding.other_name.empty()) {
        return QCoreApplication::translate("FindingText",
                                           "Image file %1 is not in the list's folder.")
            .arg(Quoted(finding.image));
      }
      return QCoreApplication::translate("FindingText",
                                         "Image file %1 is not in the list's folder; %2 differs "
                                         "from it in letter case only.")
          .arg(Quoted(finding.image), Quoted(finding.other_name));
    // The reason comes after the colon, so UnreadableReason gives a phrase rather than a sentence.
    case FindingKind::kUnreadableImage:
      return QCoreApplication::translate("FindingText", "Image file %1 cannot be read: %2.")
          .arg(Quoted(finding.image), UnreadableReason(finding));
    case FindingKind::kEmptyImageFile:
      return QCoreApplication::translate("FindingText",
                                         "Image file %1 is empty: it holds no picture.")
          .arg(Quoted(finding.image));
    case FindingKind::kNotAPicture:
      return QCoreApplication::translate(
                 "FindingText",
                 "Image file %1 is not a picture: it is in none of the formats GIF, PNG, JPEG, "
                 "BMP.")
          .arg(Quoted(finding.image));
    // The format that the file's start matched is stored in the finding's text and is shown in
    // capitals.
    case FindingKind::kDamagedPicture:
      return QCoreApplication::translate(
                 "FindingText",
                 "Image file %1 begins like a %2 picture, but it cannot be decoded: the file is "
                 "damaged or cut short.")
          .arg(Quoted(finding.image), FormatName(finding.text));
    case FindingKind::kUnusualPictureFormat:
      return QCoreApplication::translate(
                 "FindingText",
                 "Image file %1 is a %2 picture; programs that show emoticons read GIF, PNG, "
                 "JPEG and BMP.")
          .arg(Quoted(finding.image), FormatName(finding.text));
    case FindingKind::kPictureNamedAsOtherFormat:
      return QCoreApplication::translate(
                 "FindingText",
                 "Image file %1 is a %2 picture, but its extension names another format; "
                 "programs that choose the decoder by the name may not show it.")
          .arg(Quoted(finding.image), FormatName(finding.text));
    case FindingKind::kPictureTooLarge:
      // The first arg fills %1 and %2 at once; the next fills %3, and the last fills both %4. The
      // byte limit is shifted down to whole MiB and rounded down, so a limit of 2^24 bytes would
      // read 16.
      return QCoreApplication::translate(
                 "FindingText",
                 "Image file %1 is a %2 picture too large for an emoticon (more than %3 MiB, or "
                 "more pixels than %4 \u00D7 %4), so it is not checked further.")
          .arg(Quoted(finding.image), FormatName(finding.text))
          .arg(emoconv::imaging::kLargestPictureFile >> 20)
          .arg(emoconv::imaging::kLargestSquareSide);
    // The pixel budget is divided by a million and rounded down to match the word "million" in the
    // message.
    case FindingKind::kPictureNotChecked:
      return QCoreApplication::translate(
                 "FindingText",
                 "Image file %1 is a %2 picture that is not checked: the pictures before it hold "
                 "all the pixels one pack may have decoded (%3 million).")
          .arg(Quoted(finding.image), FormatName(finding.text))
          .arg(emoconv::imaging::kPackPixelBudget / 1'000'000);
    // This message takes no arguments: the finding's line shows where the first character beyond
    // ASCII stands.
    case FindingKind::kUtf8List:
      return QCoreApplication::translate(
          "FindingText",
          "The list is UTF-8 text (this is its first line beyond ASCII), so its letters show "
          "and convert wrong. Open it again and answer Yes when asked to read it as UTF-8.");
    case FindingKind::kByteOrderMark:
      return QCoreApplication::translate(
          "FindingText",
          "A UTF-8 byte-order mark stands before the first emoticon text and becomes part of "
          "it.");
    // The finding's number holds the character's code, which EscapedCharacter turns into its
    // escaped form.
    case FindingKind::kControlCharacter:
      //: %2: the control character, escaped as a backslash, x and two hex digits.
      return QCoreApplication::translate(
                 "FindingText",
                 "Emoticon text %1 holds the control character %2, which goes into the emoticon "
                 "list as it is.")
          .arg(Quoted(finding.text), QString::fromStdString(emoconv::EscapedCharacter(
                                         static_cast<unsigned>(finding.number))));
  }
  // Reached only for a kind that the switch does not name, which then shows as an empty message.
  return QString();
}
