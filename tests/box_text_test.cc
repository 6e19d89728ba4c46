// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ui/text_codec.h"

namespace {

/// A list's lines as the window decodes them, every line end (CR LF, LF or CR) one of the box.
struct Lines {
  std::string name;
  std::vector<std::string> lines;
};

void PrintTo(const Lines& row, std::ostream* out) { *out << row.name; }

/// What a box holds of `lines`: each 128th line end a paragraph break, or the first after a
/// block of 4096 characters or more, the others line separators; the last one a paragraph
/// break.
QString Expected(const std::vector<std::string>& lines) {
  QString text;
  qsizetype block_start = 0;
  int block_lines = 0;
  for (const std::string& line : lines) {
    text += QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    if (++block_lines >= kBlockLines || text.size() - block_start >= kBlockChars) {
      text += u'\n';
      block_start = text.size();
      block_lines = 0;
    } else {
      text += QChar::LineSeparator;
    }
  }
  if (text.endsWith(QChar::LineSeparator)) text.back() = u'\n';
  return text;
}

/// `text` in pieces as a box takes them: of whole blocks, each but the last of at least
/// `kPieceChars` characters; joined, the text.
void ExpectPiecesOf(const QString& text, const BoxText& pieces) {
  QString joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_FALSE(pieces[i].isEmpty()) << "piece " << i;
    if (i + 1 < pieces.size()) {
      EXPECT_GE(pieces[i].size(), kPieceChars) << "piece " << i;
      EXPECT_TRUE(pieces[i].endsWith(u'\n')) << "piece " << i;
    }
    joined += pieces[i];
  }
  EXPECT_TRUE(joined == text);
}

class BoxTextTest : public testing::TestWithParam<Lines> {};

// The records of a list come whole or a few lines at a time, as the conversion streams them,
// and the file's lines with any line end: the box gets the same text, in the same pieces.
TEST_P(BoxTextTest, DecodedWholeOrAsItComes) {
  const std::vector<std::string>& lines = GetParam().lines;
  const QString expected = Expected(lines);
  std::string crlf;
  std::string lf;
  std::string cr;
  for (const std::string& line : lines) {
    crlf += line + "\r\n";
    lf += line + "\n";
    cr += line + "\r";
  }
  const BoxText whole = DecodeRecords(crlf);
  ExpectPiecesOf(expected, whole);
  for (const std::size_t chunk_lines : {1, 7, 1000}) {
    RecordsDecoder decoder;
    std::size_t at = 0;
    for (std::size_t line = 0; line < lines.size(); line += chunk_lines) {
      std::size_t end = at;
      for (std::size_t i = line; i < std::min(lines.size(), line + chunk_lines); ++i) {
        end += lines[i].size() + 2;
      }
      decoder.Add(std::string_view(crlf).substr(at, end - at));
      at = end;
    }
    EXPECT_TRUE(std::move(decoder).Finish() == whole) << chunk_lines << " lines at a time";
  }
  EXPECT_TRUE(DecodeFileText(crlf) == whole);
  EXPECT_TRUE(DecodeFileText(lf) == whole);
  EXPECT_TRUE(DecodeFileText(cr) == whole);
}

std::vector<Lines> Rows() {
  std::vector<Lines> rows;
  rows.push_back({"no lines", {}});
  rows.push_back({"one short line", {"a"}});
  Lines short_lines{"short lines, many pieces", {}};
  for (int i = 0; i < 200000; ++i) short_lines.lines.push_back("line " + std::to_string(i));
  rows.push_back(short_lines);
  Lines medium_lines{"lines of 100 characters, in blocks of 4096 or more", {}};
  for (int i = 0; i < 30000; ++i) medium_lines.lines.push_back(std::string(100, 'a' + i % 26));
  rows.push_back(medium_lines);
  Lines long_lines{"lines longer than a piece, among short ones", {}};
  for (int i = 0; i < 7; ++i) {
    long_lines.lines.push_back(std::string(kPieceChars + 1000 * i, 'x'));
    for (int j = 0; j < 300; ++j) long_lines.lines.push_back(std::to_string(j));
  }
  rows.push_back(long_lines);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Lists, BoxTextTest, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Lines>& info) {
                           std::string name;
                           for (const char c : info.param.name) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

}  // namespace
