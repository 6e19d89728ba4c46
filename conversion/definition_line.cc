#include "conversion/definition_line.h"

namespace emoconv {
namespace {

void ReadGroupLine(std::string_view line, DefinitionLine& out) {
  const std::size_t last_comma = line.rfind(',');
  if (last_comma == std::string_view::npos) {
    out.kind = DefinitionLine::Kind::kGroupWithoutComma;
    return;
  }
  out.kind = DefinitionLine::Kind::kGroup;
  out.image = line.substr(last_comma + 1);
  for (std::size_t start = 0, j = 0;; ++j) {
    const std::size_t end = line.find(',', start);
    std::string_view text = line.substr(start, end - start);
    const bool closes = !text.empty() && text.back() == ')';
    const bool last = closes || end == last_comma;
    if (j == 0) text.remove_prefix(1);                 // the opening parenthesis
    if (last && !text.empty()) text.remove_suffix(1);  // the closing character
    out.texts.push_back({text, j == 0 || last});
    if (last) {
      out.group_closes = closes;
      return;
    }
    start = end + 1;
  }
}

}  // namespace

void ReadDefinitionLine(std::string_view line, DefinitionLine& out) {
  out.texts.clear();
  out.image = std::string_view();
  out.group_closes = false;
  if (line.empty()) {
    out.kind = DefinitionLine::Kind::kEmpty;
    return;
  }
  if (line.front() == '(') {
    ReadGroupLine(line, out);
    return;
  }
  // A plain line uses only its first and last field; the fields between are dropped.
  out.kind = DefinitionLine::Kind::kPlain;
  const std::size_t first_comma = line.find(',');
  // Most plain lines hold one comma: then the last is the first, found without a backward scan.
  std::size_t last_comma = first_comma;
  if (first_comma != std::string_view::npos &&
      line.find(',', first_comma + 1) != std::string_view::npos) {
    last_comma = line.rfind(',');
  }
  out.texts.push_back({line.substr(0, first_comma), false});
  out.image = last_comma == std::string_view::npos ? line : line.substr(last_comma + 1);
}

}  // namespace emoconv
