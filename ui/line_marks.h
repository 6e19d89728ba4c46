#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>

class QPlainTextEdit;
class QWidget;

/// Marks lines of a text box: a coloured background on each marked line, and its message as
/// the tooltip. The marks go as soon as the box's text changes, since they would be stale.
/// Painted, not stored in the text, so that marking costs nothing per line of the box and
/// leaves the text and its undo history alone.
class LineMarks : public QObject {
 public:
  explicit LineMarks(QPlainTextEdit& memo);

  /// Marks the lines (numbered from 0) with their messages, replacing the earlier marks.
  void Set(std::map<int, QString> messages);
  /// Removes every mark.
  void Clear();

  /// The message of line `line`, or an empty string when it is not marked.
  QString MessageOf(int line) const;

  /// The background of a marked line.
  static QColor Colour();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintMarks();
  int LineAt(const QPoint& position) const;

  QPlainTextEdit& memo_;
  // Kept apart from memo_: the box may announce a change of text while it is being destroyed,
  // when it can no longer be asked for its viewport.
  QPointer<QWidget> viewport_;
  std::map<int, QString> messages_;
};
