#include "output_lines.h"

namespace emoconv {

void CrLfText::Append(std::string_view line) {
  text_.append(line);
  text_.append("\r\n", 2);
  ++line_count_;
}

}  // namespace emoconv
