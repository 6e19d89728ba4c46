// SPDX-License-Identifier: MIT
#include "ui/picture_tooltip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <string>

#include "conversion/cp1250.h"
#include "conversion/definition_line.h"
#include "conversion/finding.h"
#include "conversion/image_file.h"
#include "conversion/output_lines.h"
#include "imaging/picture_file.h"
#include "ui/finding_text.h"
#include "ui/line_marks.h"
#include "ui/memo_lines.h"
#include "ui/text_codec.h"

namespace {

/// The largest side a picture is shown with; larger ones are scaled down to it.
constexpr std::size_t kLargestSide = 128;

/// The picture at `path` (named `name` in the list) in rich text: the picture and its size, or
/// why it cannot be shown, worded as the check words it.
QString PictureHtml(const QString& path, const QString& name, QString& problem) {
  const std::string name_bytes = Cp1250Of(name).value_or(std::string());
  emoconv::Finding finding;
  finding.image = name_bytes;
  if (!QFileInfo::exists(path)) {
    finding.kind = emoconv::FindingKind::kMissingImage;
    problem = FindingText(finding);
    return problem.toHtmlEscaped();
  }
  const emoconv::ImageFile file =
      emoconv::imaging::InspectPictureFile(QFile::encodeName(path).toStdString());
  // A picture in a format that is only recognised has no size to show it with.
  const std::optional<emoconv::FindingKind> kind = emoconv::FindingOfImage(name_bytes, file);
  if (file.state != emoconv::ImageFile::State::kPicture || (kind && file.width == 0)) {
    finding.kind = *kind;
    finding.text = file.state == emoconv::ImageFile::State::kUnreadable ? file.reason : file.format;
    finding.error = file.error;
    problem = FindingText(finding);
    return problem.toHtmlEscaped();
  }
  std::size_t width = file.width;
  std::size_t height = file.height;
  if (width > kLargestSide || height > kLargestSide) {
    const double scale =
        static_cast<double>(kLargestSide) / static_cast<double>(std::max(width, height));
    width = std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(width) * scale));
    height =
        std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(height) * scale));
  }
  const QString source = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped();
  //: Below an emoticon's picture in a tooltip: its file name, width and height.
  const QString caption = QCoreApplication::translate("PictureTooltip", "%1: %2 \u00D7 %3 pixels")
                              .arg(name)
                              .arg(file.width)
                              .arg(file.height);
  return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"><br>%4")
      .arg(source)
      .arg(width)
      .arg(height)
      .arg(caption.toHtmlEscaped());
}

}  // namespace

PictureTooltip::PictureTooltip(QPlainTextEdit& memo, Lines lines, const LineMarks* marks,
                               std::function<QString(int line)> folder)
    : QObject(&memo),
      memo_(memo),
      viewport_(memo.viewport()),
      lines_(lines),
      marks_(marks),
      folder_(std::move(folder)) {
  // Installed after the line marks' own filter, so it is asked first and shows their message too.
  viewport_->installEventFilter(this);
}

QString PictureTooltip::ImagePathOf(int line) const {
  if (line < 0) return {};
  const MemoLines memo_lines(memo_);
  if (lines_ == Lines::kRecords) {
    const int image_line = line / 3 * 3 + 2;
    const QString folder = folder_(image_line);
    const QString image = memo_lines[image_line];
    return folder.isEmpty() || image.isEmpty() ? QString() : QDir(folder).filePath(image);
  }
  if (picture_of_) {
    if (std::optional<QString> path = picture_of_(line)) return *path;
  }
  const QString folder = folder_(line);
  if (folder.isEmpty()) return {};
  const std::optional<std::string> bytes = Cp1250Of(memo_lines[line]);
  if (!bytes) return {};
  const emoconv::DefinitionLine read = emoconv::ReadDefinitionLine(*bytes);
  if (read.kind != emoconv::DefinitionLine::Kind::kPlain &&
      read.kind != emoconv::DefinitionLine::Kind::kGroup) {
    return {};  // a line of no record names no picture
  }
  std::string image;
  emoconv::AppendCleanedField(read.image, false, image);
  if (image.empty()) return {};
  const std::u16string name = emoconv::DecodeCp1250(image);
  return QDir(folder).filePath(
      QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())));
}

QString PictureTooltip::TextOf(int line) const {
  const QString path = ImagePathOf(line);
  QString problem;
  QString html =
      path.isEmpty() ? QString() : PictureHtml(path, QFileInfo(path).fileName(), problem);
  // The marks word a problem of the picture with what they know more (a name that differs in
  // letter case only, say): it is said once, by them.
  if (!problem.isEmpty() && marks_ != nullptr && marks_->NamesPictureProblem(line)) html.clear();
  const QString marks = marks_ != nullptr ? marks_->TooltipOf(line) : QString();
  for (const QString& message : marks.split(u'\n', Qt::SkipEmptyParts)) {
    if (!html.isEmpty()) html += QStringLiteral("<br>");
    html += message.toHtmlEscaped();
  }
  return html.isEmpty() ? QString() : QStringLiteral("<qt>%1</qt>").arg(html);
}

bool PictureTooltip::eventFilter(QObject* watched, QEvent* event) {
  if (watched != viewport_ || event->type() != QEvent::ToolTip) return false;
  auto* help = static_cast<QHelpEvent*>(event);
  const QString text = TextOf(MemoLines(memo_).LineAt(help->pos()));
  // A line with nothing to say hides the tooltip of the line hovered before.
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(help->globalPos(), text, viewport_);
  }
  return true;
}
