#include "output_lines.h"

namespace emoconv {

void OutputLines::Grow(std::size_t needed) {
  std::size_t capacity = buffer_.size() < 4096 ? 4096 : buffer_.size();
  while (capacity < needed) capacity *= 2;
  buffer_.resize(capacity);
}

}  // namespace emoconv
