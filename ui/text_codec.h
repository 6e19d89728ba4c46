// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// How a text box holds lines. A box keeps a text block per paragraph, and a block costs far
/// more than a line inside it, so the lines a program puts in a box are joined into blocks by
/// U+2028 (the line separator that Shift+Enter types), at most `kBlockLines` lines or about
/// `kBlockChars` characters to a block, and a paragraph break ends each block. Both are line
/// ends, as is a '\n' in a text handed to the box; a text that ends with a line end ends with a
/// paragraph break.
inline constexpr int kBlockLines = 128;
inline constexpr int kBlockChars = 4096;

/// A text as a box takes it, in pieces of about `kPieceChars` characters, each of whole blocks
/// (it ends with a paragraph break, but for the last): a box takes a piece in a few
/// milliseconds, and the piece can be let go of then, so that a long text is not held twice.
using BoxText = std::vector<QString>;
inline constexpr qsizetype kPieceChars = 256 * 1024;

/// Whether `c` ends a line of a box's text: a paragraph break (U+2029 in the box's raw text,
/// '\n' in a text handed to it) or a line separator (U+2028).
inline bool IsLineEnd(QChar c) {
  return c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

/// File bytes as a box holds them: Windows-1250 decoded, every line end (CR LF, LF or CR) a
/// line end of the box.
BoxText DecodeFileText(std::string_view bytes);

/// The bytes of a UTF-8 file as a box holds them: a byte-order mark dropped, every line end
/// (CR LF, LF or CR) a line end of the box.
BoxText DecodeUtf8FileText(std::string_view bytes);

/// Conversion output (every line ended by CR LF) as a box holds it.
BoxText DecodeRecords(std::string_view crlf_text);

class BoxTextWriter;

/// Decodes conversion output as `DecodeRecords` does, as it comes, whole lines at a time.
class RecordsDecoder {
 public:
  RecordsDecoder();
  ~RecordsDecoder();

  /// Decodes `crlf_text`, whole lines, after what came before.
  void Add(std::string_view crlf_text);

  /// Everything added, as a box holds it.
  BoxText Finish() &&;

 private:
  std::unique_ptr<BoxTextWriter> writer_;
};

/// The raw text of a box (or a piece of it after `lines_before` lines) as Windows-1250 bytes,
/// each line end written as `line_end`. A character the code page cannot store raises a
/// CommandFailure that names it and its line; `list_name` says which list it is in.
std::string EncodeBoxText(QStringView raw_text, std::string_view line_end, const QString& list_name,
                          qsizetype lines_before = 0);

/// `EncodeBoxText` of a text in pieces.
std::string EncodeBoxText(const BoxText& pieces, std::string_view line_end,
                          const QString& list_name);

/// A text of the window in the lists' code page, or nothing when the code page cannot store it.
std::optional<std::string> Cp1250Of(const QString& text);

/// An 8-bit text (the status text) as the window shows it.
QString DecodeCp1250Text(std::string_view bytes);
