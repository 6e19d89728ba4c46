// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace emoconv {

/// The fields of one line, indexed from 0.
using TExplodeArray = std::vector<std::string>;

/// Cuts `Text` into fields at every occurrence of `Separator`, found from the left without
/// overlap; `Result` is emptied first and always ends up with at least one (possibly empty) field.
/// An empty `Separator` is never found. Runs in time linear in the length of `Text`.
void Explode(std::string_view Separator, std::string_view Text, TExplodeArray& Result);

}  // namespace emoconv
