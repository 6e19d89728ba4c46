// SPDX-License-Identifier: MIT
#include "packs/model/pack_text.h"

#include <iconv.h>

#include <array>
#include <vector>

#include "conversion/cp1250.h"
#include "conversion/utf8.h"
#include "packs/model/pack_reading.h"

namespace emoconv {
namespace {

// Text and path helpers that the pack readers share. PackTextAsUtf8 turns a definition file's
// bytes into UTF-8: it picks the encoding from a byte-order mark, using iconv for UTF-16, and
// otherwise falls back on UTF-8 or Windows-1250. ForEachPackLine splits text into numbered lines
// and stops at the line limit. PathInPack joins a name to a folder and refuses any result that
// would leave the pack. The remaining functions take paths apart, shorten UTF-8 for messages
// without splitting a character, word a PackElement, and lower-case or test file names.
std::optional<std::string> Utf16AsUtf8(std::string_view bytes, const char* encoding) {
  const iconv_t converter = ::iconv_open("UTF-8", encoding);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Each 2-byte UTF-16 unit becomes at most 3 UTF-8 bytes and each 4-byte pair exactly 4, so twice
  // the input always fits; 100 bytes get 204.
  std::string out(bytes.size() * 2 + 4, '\0');
  // POSIX iconv takes a non-const pointer to its input, though it only reads through it.
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char* to = out.data();
  std::size_t out_left = out.size();
  const std::size_t done = ::iconv(converter, &in, &in_left, &to, &out_left);
  ::iconv_close(converter);
  // A broken sequence, or a lone final byte, leaves input unconverted, and the text counts as
  // unreadable.
  if (done == static_cast<std::size_t>(-1) || in_left != 0) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace

// The UTF-16 marks are tested first; a UTF-8 mark is stripped, and the rest must then be valid
// UTF-8.
std::optional<std::string> PackTextAsUtf8(std::string_view bytes, UnmarkedText unmarked) {
  if (bytes.substr(0, 2) == "\xFF\xFE") return Utf16AsUtf8(bytes.substr(2), "UTF-16LE");
  if (bytes.substr(0, 2) == "\xFE\xFF") return Utf16AsUtf8(bytes.substr(2), "UTF-16BE");
  if (StartsWithByteOrderMark(bytes)) {
    bytes.remove_prefix(kUtf8ByteOrderMark.size());
    if (ShapeOfUtf8(bytes) == Utf8Shape::kInvalid) return std::nullopt;
    return std::string(bytes);
  }
  // With kUtf8OrCp1250, bytes that are valid UTF-8 are taken as they are; any other mode, or
  // invalid UTF-8, is read as Windows-1250.
  if (unmarked == UnmarkedText::kUtf8OrCp1250 && ShapeOfUtf8(bytes) != Utf8Shape::kInvalid) {
    return std::string(bytes);
  }
  return Cp1250ToUtf8(bytes);
}

// Lines end at "\r", "\n" or "\r\n", and a final line end makes no empty line after it. Returns 0
// when every line fits; otherwise it returns the number of the first line that does not, and
// neither that line nor any later one reaches the callback.
std::size_t ForEachPackLine(std::string_view text,
                            const std::function<void(std::string_view, std::size_t)>& line) {
  std::size_t number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    ++number;
    if (stop - start > kPackLineLimit) return number;
    line(text.substr(start, stop - start), number);
    if (end == std::string_view::npos) break;
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return 0;
}

// Trims only spaces and tabs; an all-blank text gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// "a/b/c.gif" gives "a/b"; "c.gif" gives an empty folder.
std::string FolderOfPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string_view NameOfPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Both folder and name split on '/' and '\\'; empty and "." parts drop, and ".." removes the part
// before it. With folder "smileys", the name "../a.gif" gives "a.gif", "../../a.gif" climbs out
// and gives no value, and "." leaves no part and gives none.
std::optional<std::string> PathInPack(std::string_view folder, std::string_view name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return std::nullopt;
  if (name.size() > 1 && name[1] == ':') return std::nullopt;  // "C:\..."
  std::vector<std::string> parts;
  const auto add_parts = [&parts](std::string_view path) {
    std::size_t start = 0;
    // The `<=` lets the part after the last separator be taken; `start` then passes the size and
    // ends the loop.
    while (start <= path.size()) {
      std::size_t end = path.find_first_of("/\\", start);
      if (end == std::string_view::npos) end = path.size();
      const std::string_view part = path.substr(start, end - start);
      if (part == "..") {
        if (parts.empty()) return false;
        parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.emplace_back(part);
      }
      start = end + 1;
    }
    return true;
  };
  if (!add_parts(folder) || !add_parts(name) || parts.empty()) return std::nullopt;
  std::string path;
  for (const std::string& part : parts) {
    if (!path.empty()) path += '/';
    path += part;
  }
  return path;
}

// Steps back over continuation bytes (10xxxxxx), so the cut never splits a character. "aé" (61 C3
// A9) cut at 2 finds A9 there and keeps only "a".
std::string_view CutBetweenCharacters(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

// Counts bytes, not characters, for the whole path and for each part between '/' or '\\'.
bool PathTooLong(std::string_view path) {
  if (path.size() > kPackPathLimit) return true;
  std::size_t part = 0;
  for (const char c : path) {
    part = c == '/' || c == '\\' ? 0 : part + 1;
    if (part > kPackNamePartLimit) return true;
  }
  return false;
}

std::string ShortenedForMessage(std::string_view text) {
  static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // …
  if (text.size() <= kQuotedBytes) return std::string(text);
  // The cut leaves room for the 3-byte ellipsis, so the result is at most kQuotedBytes bytes.
  return std::string(CutBetweenCharacters(text, kQuotedBytes - kEllipsis.size())) +
         std::string(kEllipsis);
}

std::string PackElementText(const PackElement& element) {
  switch (element.kind) {
    case PackElement::Kind::kNone:
      return {};
    case PackElement::Kind::kKey:
      return "key " + element.key;
    case PackElement::Kind::kIcon:
      return "icon " + std::to_string(element.number);
    case PackElement::Kind::kEmoticon:
      return "emoticon " + std::to_string(element.number);
    case PackElement::Kind::kEmoji:
      return "emoji " + std::to_string(element.number);
    case PackElement::Kind::kFile:
      return "file " + element.key;
  }
  // Reached only by a value outside the enum's named kinds.
  return {};
}

// Only 'A' to 'Z' change, so bytes of multi-byte UTF-8 characters stay as they are.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool HasPictureExtension(std::string_view name) {
  static constexpr std::array<std::string_view, 10> kExtensions = {
      ".gif", ".png", ".jpg", ".jpeg", ".bmp", ".webp", ".apng", ".ico", ".svg", ".tif"};
  const std::string lower = LowerAscii(name);
  for (std::string_view extension : kExtensions) {
    // The name must be longer than the extension, so ".png" alone is no picture name; the match
    // ignores ASCII case.
    if (lower.size() > extension.size() &&
        std::string_view(lower).substr(lower.size() - extension.size()) == extension) {
      return true;
    }
  }
  return false;
}

}  // namespace emoconv
