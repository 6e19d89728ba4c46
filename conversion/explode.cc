// SPDX-License-Identifier: MIT
#include "conversion/explode.h"

namespace emoconv {

void Explode(std::string_view Separator, std::string_view Text, TExplodeArray& Result) {
  Result.clear();
  if (Separator.empty()) {
    Result.emplace_back(Text);
    return;
  }
  // Each search starts where the previous field ended, so every byte is looked at once.
  std::size_t start = 0;
  for (std::size_t found = Text.find(Separator); found != std::string_view::npos;
       found = Text.find(Separator, start)) {
    Result.emplace_back(Text.substr(start, found - start));
    start = found + Separator.size();
  }
  Result.emplace_back(Text.substr(start));
}

}  // namespace emoconv
