// SPDX-License-Identifier: MIT
#include "imaging/picture_format.h"

namespace emoconv::imaging {
namespace {

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/// Portable bitmaps: "P1" to "P6" and a space.
std::string_view PortableBitmapFormat(std::string_view head) {
  if (head.size() < 3 || head[0] != 'P' || !IsSpace(head[2])) return {};
  switch (head[1]) {
    case '1':
    case '4':
      return "pbm";
    case '2':
    case '5':
      return "pgm";
    case '3':
    case '6':
      return "ppm";
  }
  return {};
}

/// An X bitmap is C source whose first line defines its width.
bool IsXbm(std::string_view head) {
  if (!StartsWith(head, "#define ")) return false;
  const std::string_view first_line = head.substr(0, head.find('\n'));
  return first_line.find("_width ") != std::string_view::npos;
}

/// An SVG picture is XML text that opens an <svg> element near its start.
bool IsSvg(std::string_view head) {
  if (StartsWith(head, "\xEF\xBB\xBF")) head.remove_prefix(3);
  while (!head.empty() && IsSpace(head.front())) head.remove_prefix(1);
  return StartsWith(head, "<") && head.find("<svg") != std::string_view::npos;
}

}  // namespace

std::string_view PictureFormatOf(std::string_view head) {
  head = head.substr(0, kFormatHeadSize);
  if (StartsWith(head, "\x89PNG\r\n\x1A\n")) return "png";
  if (StartsWith(head, "GIF87a") || StartsWith(head, "GIF89a")) return "gif";
  if (StartsWith(head, "\xFF\xD8")) return "jpeg";
  if (StartsWith(head, "BM")) return "bmp";
  if (StartsWith(head, "/* XPM */")) return "xpm";
  if (StartsWith(head, std::string_view("II*\0", 4)) ||
      StartsWith(head, std::string_view("MM\0*", 4)))
    return "tiff";
  if (StartsWith(head, "RIFF") && head.size() >= 12 && head.substr(8, 4) == "WEBP") return "webp";
  // An icon file: reserved 0, type 1, then a count of pictures that is not 0.
  if (StartsWith(head, std::string_view("\0\0\1\0", 4)) && head.size() >= 6 &&
      (head[4] != '\0' || head[5] != '\0'))
    return "ico";
  if (const std::string_view format = PortableBitmapFormat(head); !format.empty()) return format;
  if (IsXbm(head)) return "xbm";
  if (IsSvg(head)) return "svg";
  return {};
}

}  // namespace emoconv::imaging
