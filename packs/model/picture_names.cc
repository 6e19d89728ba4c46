// SPDX-License-Identifier: MIT
#include "packs/model/picture_names.h"

#include "conversion/cp1250.h"
#include "conversion/utf8.h"
#include "packs/model/pack_text.h"

namespace emoconv {
namespace {

/// The longest flat name given, in bytes of Windows-1250.
constexpr std::size_t kLongestPictureName = 80;

/// The last part of `path` in Windows-1250, every character that a file name cannot hold or the
/// code page cannot store made "_".
std::string Cleaned(std::string_view path) {
  const std::string_view name = NameOfPath(path);
  std::string out;
  for (std::size_t at = 0; at < name.size();) {
    const Utf8Char c = ReadUtf8Char(name, at);
    at += c.length == 0 ? 1 : c.length;
    const std::optional<unsigned char> byte =
        c.length == 0 ? std::nullopt : UnicodeToCp1250(c.code_point);
    const bool forbidden =
        !byte || *byte < 0x20 || *byte == 0x7F ||
        std::string_view("\\/:*?\"<>|").find(static_cast<char>(*byte)) != std::string_view::npos;
    out += forbidden ? '_' : static_cast<char>(*byte);
  }
  if (out.empty() || out == "." || out == "..") out = "picture";
  // Short enough for every file system, also once its letters are UTF-8 (three bytes at most
  // each): a name that a folder cannot hold could not be copied beside the list.
  if (out.size() > kLongestPictureName) {
    const std::size_t dot = out.rfind('.');
    const std::size_t extension =
        dot == std::string::npos || out.size() - dot > 10 ? 0 : out.size() - dot;
    out = out.substr(0, kLongestPictureName - extension) + out.substr(out.size() - extension);
  }
  return out;
}

std::string LowerCase(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = LowerCaseCp1250(c);
  return lower;
}

}  // namespace

void FlatPictureNames::Reserve(const std::string& name) { taken_.insert(LowerCase(name)); }

const std::string& FlatPictureNames::NameOf(std::string_view path) {
  const auto [found, fresh] = names_.try_emplace(std::string(path));
  if (!fresh) return found->second;
  const std::string cleaned = Cleaned(path);
  std::string name = cleaned;
  const std::size_t dot = cleaned.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? cleaned : cleaned.substr(0, dot);
  const std::string extension = stem.size() == cleaned.size() ? "" : cleaned.substr(dot);
  for (std::size_t number = 2; !taken_.insert(LowerCase(name)).second; ++number) {
    name = stem + "-" + std::to_string(number) + extension;
  }
  found->second = std::move(name);
  return found->second;
}

}  // namespace emoconv
