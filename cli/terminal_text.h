// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace emoconv::cli {

/// Text made safe to show on a terminal: every control character (a byte below 0x20, 0x7F, or
/// a character of the C1 range U+0080..U+009F) and every byte that is not part of valid UTF-8
/// is written as "\xHH", so that a list or a file name cannot move the cursor, retitle the
/// window or clear the screen. The rest passes unchanged.
std::string EscapeControls(std::string_view utf8_or_bytes);

}  // namespace emoconv::cli
