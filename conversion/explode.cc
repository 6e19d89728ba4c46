#include "explode.h"

namespace emoconv {

void SplitFields(std::string_view separator, std::string_view text,
                 std::vector<std::string_view>& fields) {
  fields.clear();
  if (separator.empty()) {
    fields.push_back(text);
    return;
  }
  // Each search starts where the previous field ended, so every byte is looked at once.
  std::size_t start = 0;
  if (separator.size() == 1) {
    const char byte = separator.front();
    for (std::size_t found = text.find(byte); found != std::string_view::npos;
         found = text.find(byte, start)) {
      fields.push_back(text.substr(start, found - start));
      start = found + 1;
    }
    fields.push_back(text.substr(start));
    return;
  }
  for (std::size_t found = text.find(separator); found != std::string_view::npos;
       found = text.find(separator, start)) {
    fields.push_back(text.substr(start, found - start));
    start = found + separator.size();
  }
  fields.push_back(text.substr(start));
}

void Explode(std::string_view Separator, std::string_view Text, TExplodeArray& Result) {
  std::vector<std::string_view> fields;
  SplitFields(Separator, Text, fields);
  Result.assign(fields.begin(), fields.end());
}

}  // namespace emoconv
