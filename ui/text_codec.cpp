/*
 * Converts between file bytes and a box's text, held as one string. Windows-1250 and UTF-8 file
 * text are decoded with each CR LF or lone CR turned into '\n', and record text is decoded by
 * dropping every CR. Encoding writes `line_end` for '\n', a paragraph separator or a line
 * separator. A character with no Windows-1250 byte stops it with a CommandFailure that names its
 * line and code point.
 */
#include "ui/text_codec.h"

#include <QCoreApplication>

#include "conversion/cp1250.h"
#include "conversion/utf8.h"
#include "ui/command_failure.h"

QString DecodeFileText(std::string_view bytes) {
  // One character per byte is always enough room, since a byte gives at most one character; the
  // truncate below trims it to what was written.
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\r') {
      *out++ = u'\n';
      // CR LF gives a single '\n', so the LF is skipped.
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      *out++ = QChar(emoconv::Cp1250ToUnicode(byte));
    }
  }
  text.truncate(out - text.data());
  return text;
}

QString DecodeUtf8FileText(std::string_view bytes) {
  // A leading UTF-8 byte order mark is dropped so that it does not become a character at the
  // text's start.
  if (bytes.substr(0, emoconv::kUtf8ByteOrderMark.size()) == emoconv::kUtf8ByteOrderMark) {
    bytes.remove_prefix(emoconv::kUtf8ByteOrderMark.size());
  }
  QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // CR LF goes first; replacing lone CRs first would turn each CR LF into two line ends.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

QString DecodeRecords(std::string_view crlf_text) {
  // Record lines hold no CR of their own: every CR is the first half of a line end.
  QString text(static_cast<qsizetype>(crlf_text.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (char byte : crlf_text) {
    // With each CR dropped, the LF alone ends the line: "a\r\nb" gives "a\nb".
    if (byte != '\r') *out++ = QChar(emoconv::Cp1250ToUnicode(static_cast<unsigned char>(byte)));
  }
  text.truncate(out - text.data());
  return text;
}

namespace {

[[noreturn]] void RefuseCharacter(const QString& text, qsizetype at, const QString& list_name) {
  const QStringView before = QStringView(text).left(at);
  const qsizetype line = before.count(QChar::ParagraphSeparator) +
                         before.count(QChar::LineSeparator) + before.count(u'\n') + 1;
  char32_t code = text.at(at).unicode();
  qsizetype length = 1;
  // A surrogate pair is reported as one code point, and both of its units are shown.
  if (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
    code = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
    length = 2;
  }
  // The code is written in upper-case hex with at least four digits: 0x3B1 gives "03B1".
  const QString hex =
      QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0');
  //: %2 is "input list", "output list" or "network value", as translated in the context
  //: TForm1.
  throw CommandFailure(QCoreApplication::translate("TextCodec",
                                                   "Line %1 of the %2 holds \"%3\" (U+%4), a "
                                                   "character that the Windows-1250 code page "
                                                   "cannot store")
                           .arg(QString::number(line), list_name, text.mid(at, length), hex));
}

}  // namespace

std::string EncodeBoxText(const QString& raw_text, std::string_view line_end,
                          const QString& list_name) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(raw_text.size()) + raw_text.size() / 16);
  const QChar* const chars = raw_text.constData();
  // Each UTF-16 unit is mapped alone, so half of a surrogate pair gets no byte and is refused at
  // its own index.
  for (qsizetype i = 0; i < raw_text.size(); ++i) {
    const char16_t unit = chars[i].unicode();
    // Shift+Enter puts a line separator into a box: it ends a line as Enter does.
    if (unit == u'\n' || unit == QChar::ParagraphSeparator || unit == QChar::LineSeparator) {
      bytes.append(line_end);
      continue;
    }
    const std::optional<unsigned char> byte = emoconv::UnicodeToCp1250(unit);
    if (!byte) RefuseCharacter(raw_text, i, list_name);
    bytes.push_back(static_cast<char>(*byte));
  }
  return bytes;
}

QString DecodeCp1250Text(std::string_view bytes) {
  const std::u16string text = emoconv::DecodeCp1250(bytes);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
