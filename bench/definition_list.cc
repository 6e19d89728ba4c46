#include "definition_list.h"

namespace emoconv::bench {

std::string MakeDefinitionList(std::size_t line_count) {
  std::string list;
  list.reserve(line_count * 40);
  for (std::size_t i = 0; i < line_count; ++i) {
    const std::string n = std::to_string(i);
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

namespace emoconv::bench {

std::string MakeRepeatedList(std::size_t line_count, std::size_t pack_lines) {
  const std::string pack = MakeDefinitionList(pack_lines);
  std::string list;
  list.reserve(line_count / pack_lines * pack.size() + pack.size());
  for (std::size_t lines = 0; lines < line_count; lines += pack_lines) list += pack;
  return list;
}

}  // namespace emoconv::bench
