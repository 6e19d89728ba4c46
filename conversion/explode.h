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

/// The same split as `Explode`, as views into `text`, for callers on a hot path; `fields` is
/// emptied first.
void SplitFields(std::string_view separator, std::string_view text,
                 std::vector<std::string_view>& fields);

}  // namespace emoconv
