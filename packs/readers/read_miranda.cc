// SPDX-License-Identifier: MIT
// A smiley set (.msl, .asl): header lines `Key = "value"`, then lines
// `Smiley[*] = "file", index, [R|S]"texts separated by blanks", "tooltip"...`; ";" begins a
// comment. In texts "%%_%%" is a blank, "%%''%%" a double quote and "&#N;" a code point.
// UTF-16 or UTF-8 with a byte-order mark, else the 8-bit code page.
#include <string_view>
#include <vector>

#include "conversion/utf8.h"
#include "packs/model/pack_text.h"
#include "packs/readers/pack_readers.h"

namespace emoconv {
namespace {

struct Field {
  std::string value;
  char prefix = 0;  ///< the letter before a quoted value (R, S), 0 for none
  bool quoted = false;
};

/// The comma-separated fields after the "=", commas inside double quotes kept.
std::vector<Field> Fields(std::string_view text) {
  std::vector<Field> fields(1);
  bool in_quotes = false;
  for (const char c : text) {
    Field& field = fields.back();
    if (in_quotes) {
      if (c == '"') {
        in_quotes = false;
      } else {
        field.value += c;
      }
    } else if (c == '"') {
      in_quotes = true;
      field.quoted = true;
      const std::string_view before = TrimBlanks(field.value);
      if (before.size() == 1) field.prefix = before[0];
      field.value.clear();
    } else if (c == ',') {
      fields.emplace_back();
    } else if (!field.quoted) {
      field.value += c;
    }
  }
  for (Field& field : fields) {
    if (!field.quoted) field.value = std::string(TrimBlanks(field.value));
  }
  return fields;
}

/// One text with its escapes undone. A "&#N;" that is no code point stays as it is.
std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, 5) == "%%_%%") {
      out += ' ';
      i += 5;
    } else if (text.substr(i, 6) == "%%''%%") {
      out += '"';
      i += 6;
    } else if (text.substr(i, 2) == "&#") {
      const std::size_t end = text.find(';', i);
      char32_t code = 0;
      bool digits = end != std::string_view::npos && end > i + 2 && end - i <= 9;
      for (std::size_t j = i + 2; digits && j < end; ++j) {
        digits = text[j] >= '0' && text[j] <= '9';
        code = code * 10 + static_cast<char32_t>(text[j] - '0');
      }
      if (digits && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
        AppendUtf8Char(code, out);
        i = end + 1;
      } else {
        out += text[i++];
      }
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

bool ReadMirandaSet(const PackFiles& files, const std::string& file, PackReading& reading) {
  const std::optional<std::string> text =
      ReadDefinitionText(files, file, reading, UnmarkedText::kCp1250);
  if (!text) return false;
  return ForEachDefinitionLine(*text, file, reading, [&](std::string_view line, std::size_t n) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed[0] == ';') return;
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
      AddUnreadLine(reading, file, n, "no equals sign");
      return;
    }
    std::string_view key = TrimBlanks(trimmed.substr(0, equals));
    const std::vector<Field> fields = Fields(trimmed.substr(equals + 1));
    const bool hidden = !key.empty() && key.back() == '*';
    if (hidden) key = TrimBlanks(key.substr(0, key.size() - 1));
    if (LowerAscii(key) != "smiley") {
      const std::string& value = fields[0].value;
      if (key == "Name") reading.pack.info.name = value;
      if (key == "Author") reading.pack.info.author = value;
      if (key == "Version") reading.pack.info.version = value;
      return;
    }
    if (fields.size() < 3 || !fields[0].quoted || !fields[2].quoted) {
      AddUnreadLine(reading, file, n, "fields");
      return;
    }
    if (fields[2].prefix == 'R' || fields[2].prefix == 'r') {
      AddUnreadLine(reading, file, n, "regular expression");
      return;
    }
    PackPlace place{file, n, {}};
    const std::optional<std::string> picture = PicturePath(reading, fields[0].value, place);
    if (!picture) return;
    PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
    emoticon.picture = *picture;
    emoticon.place = std::move(place);
    emoticon.hidden = hidden;
    const std::string_view texts = fields[2].value;
    for (std::size_t start = 0; start < texts.size();) {
      const std::size_t blank = texts.find_first_of(" \t", start);
      const std::size_t end = blank == std::string_view::npos ? texts.size() : blank;
      if (end > start) emoticon.texts.push_back(Unescaped(texts.substr(start, end - start)));
      start = end + 1;
    }
  });
}

}  // namespace emoconv
