// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextFormat>
#include <memory>
#include <vector>

class QPlainTextEdit;
class QPoint;
class QTextDocument;

/// The line list of a text box: what the box holds, seen as lines of 8-bit text. Lines end at
/// every line end of the box (see text_codec.h), so a text block may hold many lines. The empty
/// rest after the last line end is not a line. No line is ever cut.
class MemoLines {
 public:
  explicit MemoLines(QPlainTextEdit& memo);

  /// How many lines the box holds.
  int Count() const;

  /// Line `index` (from 0), without its line end; empty past the last line.
  QString operator[](int index) const;

  /// The folder of the list that line `index` came from (see ListFolderFormat); empty for a
  /// line that came from no list file, such as a typed one, and for an empty line.
  QString ListFolderOf(int index) const;

  /// The folders (see ListFolderOf) of lines `first`, `first + step`, `first + 2 * step` and so
  /// on, to the last line: in one pass over the box, for every record of a large box at once.
  std::vector<QString> ListFoldersOf(int first, int step) const;

  /// The line (from 0) at `position` in the box's viewport, or -1 below the last one.
  int LineAt(const QPoint& position) const;

  /// Makes `document` (from `NewDocument`) the box's, in place of its text.
  void SetDocument(std::unique_ptr<QTextDocument> document);

  /// An empty document that the box can take in place of its own, to be filled before.
  std::unique_ptr<QTextDocument> NewDocument() const;

  /// Empties the box.
  void Clear();

 private:
  QPlainTextEdit& memo_;
};

/// The property of the character format of lines that came from a list file: the folder of the
/// list, where the pictures that the lines name are. Typed text takes the format of the text
/// before it, so a line edited in place keeps its list.
inline constexpr int kListFolderProperty = QTextFormat::UserProperty;

/// The format of lines that came from the list file in `folder`; a plain format for none.
QTextCharFormat ListFolderFormat(const QString& folder);

/// Keeps every block of `document` told how many lines it holds, as its text changes. A box
/// counts a block that it has not laid out as one line, and its scroll bar goes by that count;
/// told, the document numbers the lines of the box, which `MemoLines` looks them up by.
void KeepLineCounts(QTextDocument& document);

/// Tells each block of `document` how many lines it holds: after a box has laid its text out
/// anew, which forgets them.
void CountBlockLines(QTextDocument& document);

/// Whether the text of `document` is empty or ends with a line end.
bool EndsWithLineEnd(const QTextDocument& document);
