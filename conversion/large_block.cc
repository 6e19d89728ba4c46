#include "large_block.h"

#include <cstdint>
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
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Mapped directly rather than taken from the heap, whose reuse of freed memory would decide
  // the pages; over-mapped by one huge page so that the block can start on its boundary.
  void* const mapped =
      ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  data_ = reinterpret_cast<void*>(aligned);
  mapping_ = mapped;
  mapping_size_ = size + kHugePage;
  // Only advice: without huge pages the block works the same, only slower to fill.
  ::madvise(data_, size, MADV_HUGEPAGE);
#else
  data_ = std::aligned_alloc(kHugePage, size);
  if (data_ == nullptr) throw std::bad_alloc();
#endif
}

LargeBlock::~LargeBlock() {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (mapping_ != nullptr) ::munmap(mapping_, mapping_size_);
#else
  std::free(data_);
#endif
}

}  // namespace emoconv
