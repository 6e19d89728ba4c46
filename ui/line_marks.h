// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

#include "conversion/finding_list.h"
#include "ui/pack_shown.h"

class QPlainTextEdit;
class QWidget;

/// Marks the lines of a text box that findings name: a coloured background on each, and the
/// findings as its tooltip, worded only when it shows. The marks go as soon as the box's text
/// changes, since they would be stale. Painted, not stored in the text, so that marking leaves
/// the text and its undo history alone; a mark costs its findings, kept compactly (FindingList:
/// about 35 bytes a line whose picture is missing), and no text of its own. Lines are the
/// box's lines (see MemoLines), many to a text block.
class LineMarks : public QObject {
 public:
  explicit LineMarks(QPlainTextEdit& memo);

  /// Marks the lines that `findings` name (lines of the box from 1, as the check counts them),
  /// replacing the earlier marks. `findings` are ordered by line.
  void Set(emoconv::FindingList findings);
  /// Adds marks worded already (what was found in a pack), ordered by line.
  void SetWorded(std::vector<WordedMark> marks);
  /// Removes every mark.
  void Clear();

  /// The tooltip of line `line` (from 0): its first few findings, each whole, one a line, and
  /// how many more there are; empty when the line is not marked.
  QString TooltipOf(int line) const;

  /// Whether a finding of line `line` (from 0) is about the picture file that the line names.
  bool NamesPictureProblem(int line) const;

  /// `tooltip` (from TooltipOf) as the rich text of a tooltip, which wraps its long lines.
  static QString TooltipHtml(const QString& tooltip);

  /// The background of a marked line.
  static QColor Colour();

  /// How many findings a tooltip words before it says how many more there are.
  static constexpr int kShownFindings = 3;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintMarks();
  bool IsMarked(int line) const;
  bool Empty() const { return findings_.empty() && worded_.empty(); }
  /// The worded marks of line `line` (from 0).
  std::pair<std::vector<WordedMark>::const_iterator, std::vector<WordedMark>::const_iterator>
  WordedOf(int line) const;
  /// The indices in findings_ of the findings of line `line` (from 0): from `first` to before
  /// `last`.
  std::pair<std::size_t, std::size_t> FindingsOf(int line) const;

  QPlainTextEdit& memo_;
  // Kept apart from memo_: the box may announce a change of text while it is being destroyed,
  // when it can no longer be asked for its viewport.
  QPointer<QWidget> viewport_;
  emoconv::FindingList findings_;
  std::vector<WordedMark> worded_;
};
