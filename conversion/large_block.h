#pragma once

#include <cstddef>

namespace emoconv {

/// Uninitialised memory for a large table that fills as a list is read. Where the system
/// allows, it asks for huge pages: on a virtual machine a fault on each ordinary 4 KiB page can
/// cost microseconds, more than the work done on the page.
class LargeBlock {
 public:
  explicit LargeBlock(std::size_t bytes);
  ~LargeBlock();
  LargeBlock(const LargeBlock&) = delete;
  LargeBlock& operator=(const LargeBlock&) = delete;

  void* data() const { return data_; }

 private:
  void* data_ = nullptr;
  void* mapping_ = nullptr;  ///< where the system mapped it, when mapped directly
  std::size_t mapping_size_ = 0;
};

}  // namespace emoconv
