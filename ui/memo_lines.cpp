#include "ui/memo_lines.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstring>

#include "conversion/failure_message.h"
#include "conversion/text_lines.h"
#include "conversion/utf8.h"
#include "fileio/output_file.h"
#include "ui/command_failure.h"
#include "ui/text_codec.h"

namespace {

QString FullPath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

QString OpenFailure(const QString& path, const QString& reason) {
  return QString::fromStdString(
      emoconv::OpenFailureMessage(FullPath(path).toStdString(), reason.toStdString()));
}

QString CreateFailure(const QString& path, const QString& reason) {
  return QString::fromStdString(
      emoconv::CreateFailureMessage(FullPath(path).toStdString(), reason.toStdString()));
}

}  // namespace

MemoLines::MemoLines(QPlainTextEdit& memo, QString list_name)
    : memo_(memo), list_name_(std::move(list_name)) {}

int MemoLines::Count() const {
  const QTextDocument& document = *memo_.document();
  // The document always holds one block more than it has line ends; that last block is a
  // line only when it is not empty.
  const bool last_is_empty = document.lastBlock().length() <= 1;
  return document.blockCount() - (last_is_empty ? 1 : 0);
}

QString MemoLines::operator[](int index) const {
  return memo_.document()->findBlockByNumber(index).text();
}

std::string MemoLines::Bytes(std::string_view line_end) const {
  return EncodeBoxText(memo_.document()->toRawText(), line_end, list_name_);
}

void MemoLines::AppendLines(const QString& lines) {
  QTextCursor cursor(memo_.document());
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  if (memo_.document()->lastBlock().length() > 1) cursor.insertText(QStringLiteral("\n"));
  cursor.insertText(lines);
  cursor.endEditBlock();
  memo_.moveCursor(QTextCursor::End);
  memo_.verticalScrollBar()->setValue(memo_.verticalScrollBar()->maximum());
}

void MemoLines::Clear() { memo_.clear(); }

void MemoLines::LoadFromFile(const QString& path, const std::function<bool()>& read_as_utf8) {
  if (QFileInfo(path).isDir()) {
    //: Stands where the system's own message for the error would be.
    throw CommandFailure(
        OpenFailure(path, QCoreApplication::translate("MemoLines", "Is a directory")));
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw CommandFailure(OpenFailure(path, file.errorString()));
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    throw CommandFailure(OpenFailure(path, file.errorString()));
  }
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (emoconv::HoldsNulByte(view)) {
    throw CommandFailure(OpenFailure(
        path,
        QCoreApplication::translate("MemoLines", "It is not a text file: it holds a NUL byte")));
  }
  const bool utf8 = read_as_utf8 && emoconv::ShapeOfUtf8(view) == emoconv::Utf8Shape::kMultiByte &&
                    read_as_utf8();
  memo_.setPlainText(utf8 ? DecodeUtf8FileText(view) : DecodeFileText(view));
}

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
