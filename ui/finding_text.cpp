/*
 * Turns each finding of the check into one translated sentence for the tooltip of its line.
 * FindingText switches on the finding's kind to pick a wording. Depending on the kind,
 * finding.number is a field's number or a count. Emoticon texts and image names are quoted through
 * Quoted, which decodes the stored bytes with DecodeCp1250Text before inserting them. Counts go
 * through Qt's %n so each translation can give its own plural forms. A kind that no case matches
 * yields an empty string.
 */
#include "ui/finding_text.h"

#include <QCoreApplication>

#include "ui/text_codec.h"

// Every wording goes through Qt's translations under the context "FindingText"; the English
// here is the source language.

namespace {

// The quotes are a translatable text too, so a language can use its own quotation marks around the
// decoded text.
QString Quoted(const std::string& text) {
  //: An emoticon text or a file name quoted inside a message.
  return QCoreApplication::translate("FindingText", "\"%1\"").arg(DecodeCp1250Text(text));
}

// QCoreApplication::translate takes the %n count as an int, so the finding's size_t number is
// narrowed here.
int Count(std::size_t number) { return static_cast<int>(number); }

}  // namespace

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
    // Here number is a field's position, not a count, so it goes in with arg rather than %n and
    // gets no plural form.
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
    // number counts the line's fields and picks the plural form; for example, 4 gives "Plain line
    // with 4 fields".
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
      // A count of 1 gets its own sentence, with the article, instead of the %n plural; any other
      // count goes through %n.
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
      return QCoreApplication::translate(
                 "FindingText",
                 "Emoticon text %1 is defined again; it is first defined on line %2.")
          .arg(Quoted(finding.text), QString::number(finding.first_line));
    case FindingKind::kEmptyImageName:
      return QCoreApplication::translate("FindingText", "The image file name is empty.");
    case FindingKind::kMissingImage:
      // An empty other_name means no file was found whose name differs only in letter case, so
      // only the missing name is quoted.
      if (finding.other_name.empty()) {
        return QCoreApplication::translate("FindingText",
                                           "Image file %1 is not in the list's folder.")
            .arg(Quoted(finding.image));
      }
      return QCoreApplication::translate("FindingText",
                                         "Image file %1 is not in the list's folder; %2 differs "
                                         "from it in letter case only.")
          .arg(Quoted(finding.image), Quoted(finding.other_name));
  }
  // Reached only when kind holds a value that no case above matches.
  return QString();
}
