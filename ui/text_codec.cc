// SPDX-License-Identifier: MIT
#include "ui/text_codec.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

#include "conversion/cp1250.h"
#include "conversion/utf8.h"
#include "ui/command_failure.h"

namespace {

/// A box's text as the UTF-16 units that the code page functions take.
std::u16string_view Utf16Of(QStringView text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

/// Writes lines into a box's text, choosing for each line end whether it ends the block too,
/// and where a piece of the text ends.
class BoxTextWriter {
 public:
  /// Makes room for `more` characters more, to be written by Put and EndLine.
  void Room(std::size_t more) {
    promised_ += static_cast<qsizetype>(more);
    if (piece_.size() >= promised_ - done_) return;
    // A piece has room for all the characters promised, of which only those written take up
    // memory; it lets go of the rest when it ends.
    const qsizetype written = out_ - piece_.data();
    const qsizetype block_start = block_start_ - piece_.data();
    piece_.resize(promised_ - done_);
    out_ = piece_.data() + written;
    block_start_ = piece_.data() + block_start;
  }

  void Put(unsigned char byte) { *out_++ = QChar(characters_[byte]); }
  void Put(QChar c) { *out_++ = c; }

  void EndLine() {
    QChar* const end = out_;
    if (++block_lines_ >= kBlockLines || end - block_start_ >= kBlockChars) {
      *out_++ = u'\n';
      block_start_ = out_;
      block_lines_ = 0;
      if (out_ - piece_.data() >= kPieceChars) EndPiece();
    } else {
      *out_++ = QChar::LineSeparator;
    }
  }

  BoxText Finish() && {
    if (out_ != piece_.data() && out_[-1] == QChar::LineSeparator) out_[-1] = u'\n';
    if (out_ != piece_.data()) TakePiece();
    return std::move(pieces_);
  }

 private:
  /// Adds the piece being written to the pieces, without the room it did not use.
  void TakePiece() {
    const qsizetype size = out_ - piece_.data();
    done_ += size;
    piece_.truncate(size);
    piece_.squeeze();
    pieces_.push_back(std::move(piece_));
  }
  /// Ends the piece being written, and starts the next with the room left.
  void EndPiece() {
    TakePiece();
    piece_ = QString(promised_ - done_, Qt::Uninitialized);
    out_ = piece_.data();
    block_start_ = out_;
  }

  const std::array<char16_t, 256>& characters_ = emoconv::Cp1250Characters();
  qsizetype promised_ = 0;  ///< how many characters Room has made room for in all
  qsizetype done_ = 0;      ///< how many the pieces that ended hold
  BoxText pieces_;
  QString piece_;
  QChar* out_ = piece_.data();
  QChar* block_start_ = out_;
  int block_lines_ = 0;
};

BoxText DecodeFileText(std::string_view bytes) {
  BoxTextWriter writer;
  writer.Room(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\r') {
      writer.EndLine();
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else if (byte == '\n') {
      writer.EndLine();
    } else {
      writer.Put(byte);
    }
  }
  return std::move(writer).Finish();
}

BoxText DecodeUtf8FileText(std::string_view bytes) {
  if (emoconv::StartsWithByteOrderMark(bytes)) {
    bytes.remove_prefix(emoconv::kUtf8ByteOrderMark.size());
  }
  const QString decoded = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  BoxTextWriter writer;
  writer.Room(static_cast<std::size_t>(decoded.size()));
  for (qsizetype i = 0; i < decoded.size(); ++i) {
    const QChar c = decoded.at(i);
    if (c == u'\r') {
      writer.EndLine();
      if (i + 1 < decoded.size() && decoded.at(i + 1) == u'\n') ++i;
    } else if (IsLineEnd(c)) {
      writer.EndLine();
    } else {
      writer.Put(c);
    }
  }
  return std::move(writer).Finish();
}

BoxText DecodeRecords(std::string_view crlf_text) {
  RecordsDecoder decoder;
  decoder.Add(crlf_text);
  return std::move(decoder).Finish();
}

RecordsDecoder::RecordsDecoder() : writer_(std::make_unique<BoxTextWriter>()) {}

RecordsDecoder::~RecordsDecoder() = default;

void RecordsDecoder::Add(std::string_view crlf_text) {
  // Record lines hold no CR or LF of their own: every CR LF is a line end.
  writer_->Room(crlf_text.size());
  for (const char byte : crlf_text) {
    if (byte == '\n') {
      writer_->EndLine();
    } else if (byte != '\r') {
      writer_->Put(static_cast<unsigned char>(byte));
    }
  }
}

BoxText RecordsDecoder::Finish() && { return std::move(*writer_).Finish(); }

namespace {

[[noreturn]] void RefuseCharacter(QStringView text, qsizetype at, qsizetype lines_before,
                                  const QString& list_name) {
  qsizetype line = lines_before + 1;
  for (const QChar c : text.left(at)) line += IsLineEnd(c) ? 1 : 0;
  char32_t code = text.at(at).unicode();
  qsizetype length = 1;
  if (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
    code = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
    length = 2;
  }
  const QString hex =
      QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0');
  //: %2 is "input list", "output list" or "network value", as translated in the context
  //: TForm1.
  throw CommandFailure(
      QCoreApplication::translate("TextCodec",
                                  "Line %1 of the %2 holds \"%3\" (U+%4), a "
                                  "character that the Windows-1250 code page "
                                  "cannot store")
          .arg(QString::number(line), list_name, text.mid(at, length).toString(), hex));
}

}  // namespace

std::string EncodeBoxText(QStringView raw_text, std::string_view line_end, const QString& list_name,
                          qsizetype lines_before) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(raw_text.size()) + raw_text.size() / 16);
  const std::u16string_view text = Utf16Of(raw_text);
  for (std::size_t start = 0, end = 0; start <= text.size(); start = end + 1) {
    end = start;
    while (end < text.size() && !IsLineEnd(QChar(text[end]))) ++end;
    const std::size_t refused =
        emoconv::AppendUtf16AsCp1250(text.substr(start, end - start), bytes);
    if (refused != std::u16string_view::npos) {
      RefuseCharacter(raw_text, static_cast<qsizetype>(start + refused), lines_before, list_name);
    }
    if (end < text.size()) bytes.append(line_end);
  }
  return bytes;
}

std::string EncodeBoxText(const BoxText& pieces, std::string_view line_end,
                          const QString& list_name) {
  std::string bytes;
  qsizetype lines = 0;
  for (const QString& piece : pieces) {
    bytes += EncodeBoxText(piece, line_end, list_name, lines);
    lines += std::count_if(piece.begin(), piece.end(), IsLineEnd);
  }
  return bytes;
}

std::optional<std::string> Cp1250Of(const QString& text) {
  std::string bytes;
  if (emoconv::AppendUtf16AsCp1250(Utf16Of(text), bytes) != std::u16string_view::npos) {
    return std::nullopt;
  }
  return bytes;
}

QString DecodeCp1250Text(std::string_view bytes) {
  const std::u16string text = emoconv::DecodeCp1250(bytes);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
