// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPoint>
#include <optional>

/// A text box of the form. Its blocks hold many lines each (see text_codec.h), and each block
/// is told how many (see KeepLineCounts); a box that is laid out anew for another width
/// forgets, so it counts them again then.
///
/// Whatever the user sees as a line acts on one line, not on its block: a triple click selects
/// the text of the line under the pointer, and dragging on extends the selection by lines. A
/// selection holds what it shows: a line end is selected only between two selected lines, so
/// typing over a triple-clicked line replaces its text and never joins the next line. (The keys
/// that move and select go by lines of the layout already, which a line end ends.)
class TMemo : public QPlainTextEdit {
 public:
  explicit TMemo(QWidget* parent = nullptr);

  /// Where a line of the box lies: from its first character to just after its last one,
  /// before its line end.
  struct LineSpan {
    int start = 0;
    int end = 0;
  };
  /// The line that holds the cursor position `position`.
  LineSpan LineAround(int position) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  /// Draws the line ends that the selection holds, which the box itself draws as nothing.
  void PaintSelectedLineEnds(const QRect& area);
  /// Selects from the line that a triple click selected to the line at `position`; scrolls to
  /// the selection's end when `scroll`.
  void SelectLinesTo(int position, bool scroll);

  QElapsedTimer since_double_click_;
  QPoint double_click_point_;
  /// The line a triple click selected, while its button is held.
  std::optional<LineSpan> clicked_line_;
};
