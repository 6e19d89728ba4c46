#pragma once

#include <QString>
#include <functional>
#include <string>

class QPlainTextEdit;

/// The line list of a text box: what the box holds, seen as lines of 8-bit text. The empty
/// rest after the last line end is not a line. No line is ever cut.
class MemoLines {
 public:
  /// `list_name` names the list in messages ("input list", "output list").
  MemoLines(QPlainTextEdit& memo, QString list_name);

  /// How many lines the box holds.
  int Count() const;

  /// Line `index` (from 0), without its line end.
  QString operator[](int index) const;

  /// The whole text as Windows-1250 bytes, every line end written as `line_end`. Raises a
  /// CommandFailure naming the first character the code page cannot store.
  std::string Bytes(std::string_view line_end) const;

  /// Appends text made of whole lines, each followed by '\n', in one edit, then scrolls to the
  /// end. A last line that was typed without a line end gets one first, so that it stays a
  /// line of its own and no appended line is lost.
  void AppendLines(const QString& lines);

  /// Empties the box.
  void Clear();

  /// Replaces the box's text with a text file. Raises a CommandFailure when the file cannot be
  /// read or holds a NUL byte; the box is unchanged then. A file that is UTF-8 text with
  /// characters beyond ASCII is read as UTF-8 when `read_as_utf8` (asked then only) says so.
  void LoadFromFile(const QString& path, const std::function<bool()>& read_as_utf8 = {});

  /// Writes the box's text to `path`, every line end as CR LF, replacing the file only once the
  /// whole text is written. Raises a CommandFailure; the old file stays as it was then.
  void SaveToFile(const QString& path) const;

 private:
  QPlainTextEdit& memo_;
  QString list_name_;
};
