// SPDX-License-Identifier: MIT
#include "conversion/image_file.h"

#include <array>

#include "conversion/cp1250.h"

namespace emoconv {
namespace {

// Formats with fewer than four extensions leave the rest as empty views.
struct FormatNames {
  std::string_view format;
  std::array<std::string_view, 4> extensions;
};

// The formats of emoticon pictures, with every extension each is known by.
constexpr std::array<FormatNames, 4> kEmoticonFormats = {{
    {"gif", {"gif"}},
    {"png", {"png"}},
    {"jpeg", {"jpg", "jpeg", "jpe", "jfif"}},
    {"bmp", {"bmp", "dib"}},
}};

// The match is exact and case-sensitive, so `format` must be in lower case, as ImageFile keeps it.
const FormatNames* NamesOf(std::string_view format) {
  for (const FormatNames& names : kEmoticonFormats) {
    if (names.format == format) return &names;
  }
  return nullptr;
}

}  // namespace

bool IsEmoticonFormat(std::string_view format) { return NamesOf(format) != nullptr; }

bool NameFitsFormat(std::string_view name, std::string_view format) {
  // Only the text after the last dot counts: "a.tar.gif" has the extension "gif"; a name without a
  // dot fits no format.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string extension(name.substr(dot + 1));
  for (char& c : extension) c = LowerCaseCp1250(c);
  const FormatNames* names = NamesOf(format);
  if (names == nullptr) return false;
  for (std::string_view known : names->extensions) {
    // The empty padding entries are skipped, or a name ending in "." would fit every format with
    // fewer than four extensions.
    if (!known.empty() && known == extension) return true;
  }
  return false;
}

std::optional<FindingKind> FindingOfImage(std::string_view name, const ImageFile& file) {
  switch (file.state) {
    case ImageFile::State::kPicture:
      // An unusual format is reported before a wrong extension, so a picture gives at most one
      // finding.
      if (!IsEmoticonFormat(file.format)) return FindingKind::kUnusualPictureFormat;
      if (!NameFitsFormat(name, file.format)) return FindingKind::kPictureNamedAsOtherFormat;
      return std::nullopt;
    case ImageFile::State::kEmpty:
      return FindingKind::kEmptyImageFile;
    case ImageFile::State::kNotAPicture:
      return FindingKind::kNotAPicture;
    case ImageFile::State::kDamaged:
      return FindingKind::kDamagedPicture;
    case ImageFile::State::kUnreadable:
      return FindingKind::kUnreadableImage;
    case ImageFile::State::kTooLarge:
      return FindingKind::kPictureTooLarge;
    case ImageFile::State::kNotChecked:
      return FindingKind::kPictureNotChecked;
  }
  // Reached only for a value outside the listed states.
  return std::nullopt;
}

}  // namespace emoconv
