// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class LineMarks;
class QPlainTextEdit;
class QWidget;

/// Shows, in the tooltip of a line of a text box, the picture that the line names, from the
/// list's folder, with its size in pixels, above what the box's line marks say of that line.
/// The tooltip is built when it is asked for; nothing is kept per line.
class PictureTooltip : public QObject {
 public:
  enum class Lines {
    kDefinitions,  ///< every line is a definition line that names its picture last
    kRecords,      ///< three lines a record, the picture's name third
  };

  /// `folder` gives the folder of the pictures that line `line` (from 0) of the box names: that
  /// of the list the line came from, or an empty string when there is none (a typed line);
  /// `marks` (may be null) must live as long as the box.
  PictureTooltip(QPlainTextEdit& memo, Lines lines, const LineMarks* marks,
                 std::function<QString(int line)> folder);

  /// Gives the picture of a line some other way than by reading the line as a definition line
  /// (a line of a pack's own file): its path, an empty text for none, or nothing to read the
  /// line after all.
  void SetPictureOf(std::function<std::optional<QString>(int line)> picture_of) {
    picture_of_ = std::move(picture_of);
  }

  /// The rich text of the tooltip of line `line` (from 0); empty when there is nothing to show.
  QString TextOf(int line) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString ImagePathOf(int line) const;

  QPlainTextEdit& memo_;
  QPointer<QWidget> viewport_;
  Lines lines_;
  const LineMarks* marks_;
  std::function<QString(int line)> folder_;
  std::function<std::optional<QString>(int line)> picture_of_;
};
