// SPDX-License-Identifier: MIT
#include "packs/model/shortcodes.h"

#include "packs/model/pack_text.h"

namespace emoconv {
namespace {

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::optional<std::string> ShortcodeOfText(std::string_view text) {
  // At least three bytes leave one for the name between the colons: "::" gives nothing, ":a:"
  // gives "a".
  if (text.size() < 3 || text.front() != ':' || text.back() != ':') return std::nullopt;
  const std::string_view name = text.substr(1, text.size() - 2);
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, so names in UTF-8 keep their letters; only ASCII blanks, control
    // characters and DEL stop the shortcode.
    if (c == ':' || byte <= ' ' || byte == 0x7F) return std::nullopt;
  }
  return std::string(name);
}

std::string TextOfShortcode(std::string_view shortcode) {
  return ":" + std::string(shortcode) + ":";
}

std::string ShortcodeOfPicture(std::string_view path) {
  std::string_view name = NameOfPath(path);
  const std::size_t dot = name.rfind('.');
  // A dot at 0 is no extension: ".gif" keeps its dot, which the loop makes '_', giving "_gif".
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  std::string shortcode;
  shortcode.reserve(name.size());
  // Works byte by byte, so a two-byte UTF-8 letter such as "é" gives "__".
  for (const char c : name) shortcode += IsWordCharacter(c) ? c : '_';
  return shortcode;
}

bool IsWordShortcode(std::string_view name, std::size_t least) {
  if (name.size() < least) return false;
  for (const char c : name) {
    if (!IsWordCharacter(c)) return false;
  }
  return true;
}

}  // namespace emoconv
