// SPDX-License-Identifier: MIT
#include "conversion/definition_line.h"

namespace emoconv {
namespace {

DefinitionLine ReadGroupLine(std::string_view line) {
  DefinitionLine read;
  const std::size_t last_comma = line.rfind(',');
  if (last_comma == std::string_view::npos) {
    read.kind = DefinitionLine::Kind::kGroupWithoutComma;
    return read;
  }
  read.kind = DefinitionLine::Kind::kGroup;
  read.image = line.substr(last_comma + 1);
  // The group runs up to its first field that ends with ")", or up to the image name.
  std::size_t end = line.find(',');
  for (std::size_t start = 0; end != last_comma; end = line.find(',', start)) {
    if (end > start && line[end - 1] == ')') break;
    start = end + 1;
  }
  read.group_closes = line[end - 1] == ')';  // end > 0: the line starts with "("
  read.text_fields = line.substr(0, end);
  return read;
}

}  // namespace

DefinitionLine ReadDefinitionLine(std::string_view line) {
  if (line.empty()) return DefinitionLine();
  if (line.front() == '(') return ReadGroupLine(line);
  // A plain line uses only its first and last field; the fields between are dropped.
  DefinitionLine read;
  read.kind = DefinitionLine::Kind::kPlain;
  const std::size_t first_comma = line.find(',');
  const std::size_t last_comma = line.rfind(',');
  read.text_fields = line.substr(0, first_comma);
  read.image = last_comma == std::string_view::npos ? line : line.substr(last_comma + 1);
  return read;
}

}  // namespace emoconv
