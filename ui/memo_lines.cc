// SPDX-License-Identifier: MIT
#include "ui/memo_lines.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPlainTextEdit>
#include <QPoint>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "fileio/output_file.h"
#include "ui/command_failure.h"
#include "ui/save_failure.h"
#include "ui/text_codec.h"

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

MemoLines::MemoLines(QPlainTextEdit& memo, QString list_name)
    : memo_(memo), list_name_(std::move(list_name)) {}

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

int MemoLines::LineAt(const QPoint& position) const {
  const QTextCursor cursor = memo_.cursorForPosition(position);
  // Below the last line the nearest cursor is still on it: a point there is on no line.
  if (memo_.cursorRect(cursor).bottom() < position.y()) return -1;
  const QTextBlock block = cursor.block();
  const QTextLine line = block.layout()->lineForTextPosition(cursor.positionInBlock());
  return block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
}

std::string MemoLines::Bytes(std::string_view line_end) const {
  return EncodeBoxText(memo_.document()->toRawText(), line_end, list_name_);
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
  KeepLineCounts(*document);
  return document;
}

void MemoLines::Clear() { memo_.clear(); }

void MemoLines::SaveToFile(const QString& path) const {
  const std::string bytes = Bytes("\r\n");
  // Written as the command-line tool writes: a file is replaced only once the whole text is
  // written, keeping its owner, group and permissions; a failed save leaves it as it was.
  emoconv::fileio::OutputFile file;
  if (file.Open(QFile::encodeName(path).toStdString()) && file.Write(bytes) && file.Commit()) {
    return;
  }
  throw CommandFailure(SaveFailureText(path, file.error()));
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
