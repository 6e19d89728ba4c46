#include "large_block.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace emoconv {
namespace {

// The size of a huge page on the usual machines; a block starts on such a boundary so that the
// system can back it with whole huge pages.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

LargeBlock::LargeBlock(std::size_t bytes) {
  if (bytes == 0) return;
  const std::size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  data_ = std::aligned_alloc(kHugePage, size);
  if (data_ == nullptr) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only advice: without huge pages the block works the same, only slower to fill.
  ::madvise(data_, size, MADV_HUGEPAGE);
#endif
}

LargeBlock::~LargeBlock() { std::free(data_); }

}  // namespace emoconv
