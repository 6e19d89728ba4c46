#include "ui/memo_lines.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <cstring>

#include "conversion/failure_message.h"
#include "fileio/output_file.h"
#include "ui/command_failure.h"
#include "ui/text_codec.h"

namespace {

QString CreateFailure(const QString& path, const QString& reason) {
  return QString::fromStdString(emoconv::CreateFailureMessage(
      QFileInfo(path).absoluteFilePath().toStdString(), reason.toStdString()));
}

}  // namespace

MemoLines::MemoLines(QPlainTextEdit& memo, QString list_name)
    : memo_(memo), list_name_(std::move(list_name)) {}

int MemoLines::Count() const {
  const QTextDocument& document = *memo_.document();
  // Every block but the last ends with a paragraph break; the text after the last line end is
  // a line only when it is not empty.
  int line_ends = document.blockCount() - 1;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    line_ends += LineSeparatorsIn(block);
  }
  return line_ends + (EndsWithLineEnd(document) ? 0 : 1);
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
  const emoconv::fileio::FileError& error = file.error();
  if (error.step == emoconv::fileio::FileError::Step::kWrite) {
    throw CommandFailure(emoconv::kStreamWriteError);
  }
  throw CommandFailure(CreateFailure(path, QString::fromLocal8Bit(std::strerror(error.number))));
}

void CountBlockLines(QTextDocument& document, QTextBlock first) {
  for (QTextBlock block = first.isValid() ? first : document.begin(); block.isValid();
       block = block.next()) {
    block.setLineCount(LineSeparatorsIn(block) + 1);
  }
  // The boxes listen to their layout for the document's size, which is its line count.
  QAbstractTextDocumentLayout* const layout = document.documentLayout();
  emit layout->documentSizeChanged(layout->documentSize());
}

bool EndsWithLineEnd(const QTextDocument& document) {
  const QString last = document.lastBlock().text();
  return last.isEmpty() || last.back() == QChar::LineSeparator;
}

int LineSeparatorsIn(const QTextBlock& block) {
  return static_cast<int>(block.text().count(QChar::LineSeparator));
}
