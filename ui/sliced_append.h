// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTextCharFormat>
#include <chrono>
#include <cstddef>
#include <functional>

#include "ui/text_codec.h"

class QTextDocument;

/// Appends lines to the end of a text box's document a slice at a time, so that the window
/// stays usable between slices, and can take all of it back. Undo is off meanwhile: the
/// document keeps no undo step for the lines (nor any from before). It must not change
/// otherwise until the appending is done or taken back. Each piece of the lines is let go of
/// once the document holds it.
class SlicedAppend {
 public:
  /// `lines`: whole lines in the box's form (see text_codec.h), ending with a line end. A last
  /// line that the document holds without a line end gets one first, so that it stays a line
  /// of its own. The lines take `format`, their last line end a plain one, so that text typed
  /// after them does not take it. `pace`, when given, is called after each piece.
  SlicedAppend(QTextDocument& document, BoxText lines, QTextCharFormat format = QTextCharFormat(),
               std::function<void()> pace = nullptr);
  ~SlicedAppend();
  SlicedAppend(const SlicedAppend&) = delete;
  SlicedAppend& operator=(const SlicedAppend&) = delete;

  /// Appends whole pieces for about `budget`, at least one. Gives whether all of the lines are
  /// in.
  bool AppendSlice(std::chrono::milliseconds budget);

  /// Removes what was appended: the document holds what it held before.
  void TakeBack();

  /// How much is in, from 0 to 1.
  double Done() const;

 private:
  void Insert(const QString& text, const QTextCharFormat& format);

  QTextDocument& document_;
  BoxText lines_;
  QTextCharFormat format_;
  std::function<void()> pace_;
  std::size_t next_ = 0;  ///< the piece of `lines_` that the next slice starts with
  qsizetype size_ = 0;    ///< how many characters `lines_` has
  qsizetype done_ = 0;    ///< how many of them are in
  int start_ = -1;        ///< where in the document the appended text starts, once it does
  bool finished_ = false;
};
