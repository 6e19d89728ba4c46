// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTextBlock>
#include <memory>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QPoint;
class QTextDocument;

/// The line list of a text box: what the box holds, seen as lines of 8-bit text. Lines end at
/// every line end of the box (see text_codec.h), so a text block may hold many lines. The empty
/// rest after the last line end is not a line. No line is ever cut.
class MemoLines {
 public:
  /// `list_name` names the list in messages ("input list", "output list").
  explicit MemoLines(QPlainTextEdit& memo, QString list_name = QString());

  /// How many lines the box holds.
  int Count() const;

  /// Line `index` (from 0), without its line end; empty past the last line.
  QString operator[](int index) const;

  /// The line (from 0) at `position` in the box's viewport, or -1 below the last one.
  int LineAt(const QPoint& position) const;

  /// The whole text as Windows-1250 bytes, every line end written as `line_end`. Raises a
  /// CommandFailure naming the first character the code page cannot store.
  std::string Bytes(std::string_view line_end) const;

  /// Makes `document` (from `NewDocument`) the box's, in place of its text.
  void SetDocument(std::unique_ptr<QTextDocument> document);

  /// An empty document that the box can take in place of its own, to be filled before.
  std::unique_ptr<QTextDocument> NewDocument() const;

  /// Empties the box.
  void Clear();

  /// Writes the box's text to `path`, every line end as CR LF, replacing the file only once the
  /// whole text is written. Raises a CommandFailure; the old file stays as it was then.
  void SaveToFile(const QString& path) const;

 private:
  QPlainTextEdit& memo_;
  QString list_name_;
};

/// Keeps every block of `document` told how many lines it holds, as its text changes. A box
/// counts a block that it has not laid out as one line, and its scroll bar goes by that count;
/// told, the document numbers the lines of the box, which `MemoLines` looks them up by.
void KeepLineCounts(QTextDocument& document);

/// Tells each block of `document` how many lines it holds: after a box has laid its text out
/// anew, which forgets them.
void CountBlockLines(QTextDocument& document);

/// Whether the text of `document` is empty or ends with a line end.
bool EndsWithLineEnd(const QTextDocument& document);
