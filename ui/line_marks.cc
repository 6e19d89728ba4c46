// SPDX-License-Identifier: MIT
#include "ui/line_marks.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "ui/finding_text.h"
#include "ui/memo_lines.h"

// The marks are parented to the box, so they are deleted with it. The filter sits on the viewport,
// where the box's paint and tooltip events arrive.
LineMarks::LineMarks(QPlainTextEdit& memo)
    : QObject(&memo), memo_(memo), viewport_(memo.viewport()) {
  viewport_->installEventFilter(this);
  connect(&memo_, &QPlainTextEdit::textChanged, this, &LineMarks::Clear);
}

void LineMarks::Set(emoconv::FindingList findings) {
  findings_ = std::move(findings);
  // viewport_ is a QPointer, so it reads null once the viewport is gone; update only schedules a
  // repaint.
  if (viewport_) viewport_->update();
}

void LineMarks::SetWorded(std::vector<WordedMark> marks) {
  worded_ = std::move(marks);
  if (viewport_) viewport_->update();
}

void LineMarks::Clear() {
  // With nothing marked, returning early skips a needless repaint on every keystroke.
  if (Empty()) return;
  findings_ = emoconv::FindingList();
  worded_.clear();
  // clear keeps the vector's capacity; shrink_to_fit lets the memory go.
  worded_.shrink_to_fit();
  if (viewport_) viewport_->update();
}

QString LineMarks::TooltipOf(int line) const {
  // Worded marks are listed before findings, and the two together are capped at kShownFindings.
  // With 2 worded marks and 4 findings, the tooltip shows the 2 marks and 1 finding, and more is 6
  // - 3 = 3.
  const auto [first, last] = FindingsOf(line);
  const auto [first_worded, last_worded] = WordedOf(line);
  QStringList lines;
  for (auto mark = first_worded; mark != last_worded && lines.size() < kShownFindings; ++mark) {
    lines.append(mark->text);
  }
  for (std::size_t i = first; i < last && lines.size() < kShownFindings; ++i) {
    lines.append(FindingText(findings_[i]));
  }
  const int more = static_cast<int>(last - first) + static_cast<int>(last_worded - first_worded) -
                   static_cast<int>(lines.size());
  if (more > 0) {
    //: Ends a tooltip that lists the first few findings of a line.
    lines.append(QCoreApplication::translate("LineMarks", "and %n more", nullptr, more));
  }
  return lines.join(u'\n');
}

bool LineMarks::NamesPictureProblem(int line) const {
  const auto [first, last] = FindingsOf(line);
  const auto [first_worded, last_worded] = WordedOf(line);
  // Only the findings about the picture file name it.
  for (std::size_t i = first; i < last; ++i) {
    // A non-empty image field is what makes a finding about the picture.
    if (!findings_[i].image.empty()) return true;
  }
  return std::any_of(first_worded, last_worded,
                     [](const WordedMark& mark) { return mark.about_picture; });
}

QString LineMarks::TooltipHtml(const QString& tooltip) {
  // Rich text, which a tooltip wraps instead of running it off the screen.
  return QStringLiteral("<qt>%1</qt>")
      .arg(tooltip.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
}

QColor LineMarks::Colour() { return QColor(255, 214, 153); }

bool LineMarks::eventFilter(QObject* watched, QEvent* event) {
  // With no marks, every event passes through untouched, so the box keeps its own painting and
  // tooltips.
  if (watched != viewport_ || Empty()) return false;
  if (event->type() == QEvent::Paint) {
    // Drawn before the box paints its text, which then lies on top of the marks.
    PaintMarks();
    return false;
  }
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tooltip = TooltipOf(MemoLines(memo_).LineAt(help->pos()));
    if (tooltip.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), TooltipHtml(tooltip), viewport_);
    }
    // Returning true consumes the tooltip event, so the box does not handle it as well.
    return true;
  }
  return false;
}

void LineMarks::PaintMarks() {
  QPainter painter(viewport_);
  const int width = viewport_->width();
  const int height = viewport_->height();
  // The walk starts at the block under the viewport's top-left corner, the first visible one, and
  // goes down.
  for (QTextBlock block = memo_.cursorForPosition(QPoint(0, 0)).block(); block.isValid();
       block = block.next()) {
    // The box lays the block out for its first line's place; the other lines lie below it.
    const int block_top = memo_.cursorRect(QTextCursor(block)).top();
    if (block_top > height) break;
    const QTextLayout& layout = *block.layout();
    // origin is the block's top minus its first line's offset in the layout, so origin + line.y()
    // gives each wrapped line's y in the viewport.
    const qreal origin = block_top - layout.lineAt(0).y();
    const int first_line = block.firstLineNumber();
    for (int i = 0; i < layout.lineCount(); ++i) {
      const QTextLine line = layout.lineAt(i);
      // Rounding the top down and the bottom up covers the fractional pixels at a line's edges.
      const int top = static_cast<int>(std::floor(origin + line.y()));
      if (top > height) break;
      const int bottom = static_cast<int>(std::ceil(origin + line.y() + line.height()));
      // A negative bottom means the line is scrolled above the viewport, as in a block that is
      // only partly visible.
      if (bottom >= 0 && IsMarked(first_line + i)) {
        painter.fillRect(QRect(0, top, width, bottom - top), Colour());
      }
    }
  }
}

bool LineMarks::IsMarked(int line) const {
  const auto [first, last] = FindingsOf(line);
  const auto [first_worded, last_worded] = WordedOf(line);
  return first != last || first_worded != last_worded;
}

std::pair<std::vector<WordedMark>::const_iterator, std::vector<WordedMark>::const_iterator>
LineMarks::WordedOf(int line) const {
  // std::equal_range compares in both orders, so the comparator takes the mark on either side.
  struct ByLine {
    bool operator()(const WordedMark& mark, std::size_t line) const { return mark.line < line; }
    bool operator()(std::size_t line, const WordedMark& mark) const { return line < mark.line; }
  };
  if (line < 0) return {worded_.end(), worded_.end()};
  return std::equal_range(worded_.begin(), worded_.end(), static_cast<std::size_t>(line) + 1,
                          ByLine());
}

std::pair<std::size_t, std::size_t> LineMarks::FindingsOf(int line) const {
  // A negative line is on no line and gets an empty range.
  if (line < 0) return {0, 0};
  // The window checks one list, numbered 0; the check numbers lines from 1.
  return findings_.FindingsOf(0, static_cast<std::size_t>(line) + 1);
}
