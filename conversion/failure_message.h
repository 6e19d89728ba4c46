// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace emoconv {

/// Why a file holding a NUL byte is refused.
inline constexpr std::string_view kNotATextFile = "It is not a text file: it holds a NUL byte";
/// Why a network value that holds a CR or LF is refused.
inline constexpr std::string_view kNetworkValueNotOneLine =
    "The network value holds a line end, which would split every record into more than three "
    "lines";
/// The failure of a write into a file that was created.
inline constexpr std::string_view kStreamWriteError = "Stream write error";

/// The operating system's message for an error, without trailing blanks, line ends and full
/// stops, ready to stand inside a longer message.
std::string TrimSystemMessage(std::string_view message);

/// "Cannot open file "<path>". <reason>", the reason trimmed as by `TrimSystemMessage`.
std::string OpenFailureMessage(std::string_view path, std::string_view reason);

/// "Cannot create file "<path>". <reason>", the reason trimmed as by `TrimSystemMessage`.
std::string CreateFailureMessage(std::string_view path, std::string_view reason);

/// The message as the user reads it: a full stop is added when its last byte sorts after ".".
std::string WithFullStop(std::string_view message);

}  // namespace emoconv
