// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace emoconv {

/// The shortcode that the text `text` writes, "blob" for ":blob:": a name between two colons,
/// holding no colon, blank or control character; nothing for any other text (":)" too).
std::optional<std::string> ShortcodeOfText(std::string_view text);

/// The text a shortcode stands for in a message: "blob" gives ":blob:".
std::string TextOfShortcode(std::string_view shortcode);

/// A shortcode made from the picture at `path` (UTF-8, '/' between folders): its file name
/// without the extension, each character but an ASCII letter, digit or '_' made '_'.
std::string ShortcodeOfPicture(std::string_view path);

/// Whether `name` is made of ASCII letters, digits and '_' only, and has `least` of them.
bool IsWordShortcode(std::string_view name, std::size_t least);

}  // namespace emoconv
