// SPDX-License-Identifier: MIT
#include "bench/definition_list.h"

namespace emoconv::bench {

std::string MakeDefinitionList(std::size_t line_count, std::size_t distinct_lines) {
  std::string list;
  list.reserve(line_count * 40);
  for (std::size_t i = 0; i < line_count; ++i) {
    const std::string n = std::to_string(distinct_lines == 0 ? i : i % distinct_lines);
    // The shape follows i: three lines in five are plain, the fourth is a group with one image
    // field and the fifth is a group with two file name fields.
    switch (i % 5) {
      case 0:
      case 1:
      case 2:
        list += "\":" + n + ")\",\"smile" + n + ".gif\"\r\n";
        break;
      case 3:
        list += "(\":" + n + "\",\";" + n + "\",\"x" + n + "\"),\"group" + n + ".gif\"\r\n";
        break;
      default:
        list += "(\"<" + n + "\",\">" + n + "\"),\"big" + n + ".bmp\",\"big" + n + ".gif\"\r\n";
        break;
    }
  }
  return list;
}

}  // namespace emoconv::bench
