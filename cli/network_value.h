// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace emoconv::cli {

/// The network value as given on the command line, in the locale's character set `codeset`
/// (as nl_langinfo(CODESET) names it), turned into the lists' Windows-1250 bytes, as the window
/// stores what is typed into its box. The C locale's ASCII is read as UTF-8. Nothing, with
/// `problem` saying why, when the argument is not valid text in that character set or holds a
/// character that Windows-1250 cannot store.
std::optional<std::string> NetworkValueBytes(std::string_view argument, std::string_view codeset,
                                             std::string& problem);

}  // namespace emoconv::cli
