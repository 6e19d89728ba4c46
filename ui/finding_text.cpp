#include "ui/finding_text.h"

#include "ui/text_codec.h"

namespace {

QString Quoted(const std::string& text) { return u'"' + DecodeCp1250Text(text) + u'"'; }

}  // namespace

QString FindingText(const emoconv::Finding& finding) {
  using emoconv::FindingKind;
  switch (finding.kind) {
    case FindingKind::kUnclosedGroup:
      return QStringLiteral(
          "The group never closes: no field before the image file name ends with \")\".");
    case FindingKind::kGroupWithoutComma:
      return QStringLiteral(
          "Group line without a comma: it has no image file name, so it gives no record.");
    case FindingKind::kQuoteCutAtComma:
      return QStringLiteral(
                 "Field %1 has an odd number of double quotes: a comma inside a quoted text "
                 "cuts it, so its records are wrong.")
          .arg(finding.number);
    case FindingKind::kParenthesisNotFirst:
      return QStringLiteral(
          "The line's \"(\" comes after other characters, so the line converts as a plain "
          "line, not as a group.");
    case FindingKind::kPlainLineExtraFields:
      return QStringLiteral(
                 "Plain line with %1 fields: the fields between the emoticon text and the image "
                 "file name are dropped.")
          .arg(finding.number);
    case FindingKind::kPlainLineWithoutComma:
      return QStringLiteral(
          "Plain line without a comma: the whole line is both the emoticon text and the image "
          "file name.");
    case FindingKind::kEmptyTexts:
      return finding.number == 1
                 ? QStringLiteral("An emoticon text is empty once its double quotes are removed.")
                 : QStringLiteral(
                       "%1 emoticon texts are empty once their double quotes are "
                       "removed.")
                       .arg(finding.number);
    case FindingKind::kRepeatedText:
      if (finding.first_line == finding.line) {
        return QStringLiteral("Emoticon text %1 is defined %2 times; this is its first definition.")
            .arg(Quoted(finding.text))
            .arg(finding.number);
      }
      return QStringLiteral("Emoticon text %1 is defined again; it is first defined on line %2.")
          .arg(Quoted(finding.text))
          .arg(finding.first_line);
    case FindingKind::kEmptyImageName:
      return QStringLiteral("The image file name is empty.");
    case FindingKind::kMissingImage:
      if (finding.other_name.empty()) {
        return QStringLiteral("Image file %1 is not in the list's folder.")
            .arg(Quoted(finding.image));
      }
      return QStringLiteral(
                 "Image file %1 is not in the list's folder; %2 differs from it in letter case "
                 "only.")
          .arg(Quoted(finding.image), Quoted(finding.other_name));
  }
  return QString();
}
