// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace emoconv::imaging {

/// How many first bytes of a file `PictureFormatOf` looks at, at most.
inline constexpr std::size_t kFormatHeadSize = 1024;

/// The picture format that the first bytes of a file show, in lower case ("gif", "png", "jpeg",
/// "bmp", or one of the formats the check only recognises: "xpm", "tiff", "webp"...), or an
/// empty string when they show none.
std::string_view PictureFormatOf(std::string_view head);

}  // namespace emoconv::imaging
