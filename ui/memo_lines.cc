// SPDX-License-Identifier: MIT
#include "ui/memo_lines.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPoint>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <vector>

namespace {

int LinesIn(const QTextBlock& block) {
  return static_cast<int>(block.text().count(QChar::LineSeparator)) + 1;
}

/// Tells the blocks from `first` to `last` how many lines they hold; gives whether any count
/// changed.
bool CountLines(QTextBlock first, const QTextBlock& last) {
  bool changed = false;
  for (QTextBlock block = first; block.isValid(); block = block.next()) {
    const int lines = LinesIn(block);
    if (block.lineCount() != lines) {
      block.setLineCount(lines);
      changed = true;
    }
    if (block == last) break;
  }
  return changed;
}

/// Tells the box showing `document` that its size, its number of lines, has changed.
void AnnounceSize(QTextDocument& document) {
  QAbstractTextDocumentLayout* const layout = document.documentLayout();
  emit layout->documentSizeChanged(layout->documentSize());
}

}  // namespace

MemoLines::MemoLines(QPlainTextEdit& memo) : memo_(memo) {}

int MemoLines::Count() const {
  // The last line end leaves an empty rest, which the document counts as a line.
  const QTextDocument& document = *memo_.document();
  return document.lineCount() - (EndsWithLineEnd(document) ? 1 : 0);
}

QString MemoLines::operator[](int index) const {
  const QTextBlock block = memo_.document()->findBlockByLineNumber(index);
  if (!block.isValid() || index < 0) return {};
  return block.text().section(QChar::LineSeparator, index - block.firstLineNumber(),
                              index - block.firstLineNumber());
}

QString MemoLines::ListFolderOf(int index) const {
  const QTextBlock block = memo_.document()->findBlockByLineNumber(index);
  if (!block.isValid() || index < 0) return {};
  const QString text = block.text();
  int start = 0;
  for (int i = block.firstLineNumber(); i < index; ++i) {
    start = static_cast<int>(text.indexOf(QChar::LineSeparator, start)) + 1;
  }
  if (start >= text.size() || text.at(start) == QChar::LineSeparator) return {};
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const int from = fragment.position() - block.position();
    if (start >= from && start < from + fragment.length()) {
      return fragment.charFormat().stringProperty(kListFolderProperty);
    }
  }
  return {};
}

std::vector<QString> MemoLines::ListFoldersOf(int first, int step) const {
  std::vector<QString> folders;
  const int count = Count();
  int line = 0;
  const auto line_starts = [&](const QString& folder) {
    if (line >= first && line < count && (line - first) % step == 0) folders.push_back(folder);
  };
  for (QTextBlock block = memo_.document()->begin(); block.isValid(); block = block.next()) {
    bool at_start = true;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QString text = fragment.text();
      const QString folder = fragment.charFormat().stringProperty(kListFolderProperty);
      for (const QChar c : text) {
        if (c == QChar::LineSeparator) {
          if (at_start) line_starts(QString());  // an empty line came from no list
          ++line;
          at_start = true;
        } else if (at_start) {
          line_starts(folder);
          at_start = false;
        }
      }
    }
    // The block's paragraph break ends its last line.
    if (at_start) line_starts(QString());
    ++line;
  }
  return folders;
}

int MemoLines::LineAt(const QPoint& position) const {
  const QTextCursor cursor = memo_.cursorForPosition(position);
  // Below the last line the nearest cursor is still on it: a point there is on no line.
  if (memo_.cursorRect(cursor).bottom() < position.y()) return -1;
  const QTextBlock block = cursor.block();
  const QTextLine line = block.layout()->lineForTextPosition(cursor.positionInBlock());
  return block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
}

void MemoLines::SetDocument(std::unique_ptr<QTextDocument> document) {
  // The box deletes the document it was made with; the ones given to it are the program's.
  QTextDocument* const old = memo_.document();
  const bool old_is_ours = old->parent() == &memo_;
  document->setParent(&memo_);
  memo_.setDocument(document.release());
  if (old_is_ours) delete old;
  CountBlockLines(*memo_.document());
}

std::unique_ptr<QTextDocument> MemoLines::NewDocument() const {
  auto document = std::make_unique<QTextDocument>();
  auto* layout = new QPlainTextDocumentLayout(document.get());
  layout->setPaintDevice(memo_.viewport());
  document->setDocumentLayout(layout);
  document->setDefaultFont(memo_.font());
  // The box's wrapping and tab stops live in its document's options.
  document->setDefaultTextOption(memo_.document()->defaultTextOption());
  KeepLineCounts(*document);
  return document;
}

void MemoLines::Clear() { memo_.clear(); }

QTextCharFormat ListFolderFormat(const QString& folder) {
  QTextCharFormat format;
  if (!folder.isEmpty()) format.setProperty(kListFolderProperty, folder);
  return format;
}

void KeepLineCounts(QTextDocument& document) {
  QObject::connect(
      &document, &QTextDocument::contentsChange, &document,
      [&document](int position, int /*removed*/, int added) {
        if (CountLines(document.findBlock(position), document.findBlock(position + added))) {
          AnnounceSize(document);
        }
      });
}

void CountBlockLines(QTextDocument& document) {
  CountLines(document.begin(), QTextBlock());
  AnnounceSize(document);
}

bool EndsWithLineEnd(const QTextDocument& document) {
  const QString last = document.lastBlock().text();
  return last.isEmpty() || last.back() == QChar::LineSeparator;
}
