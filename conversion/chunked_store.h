#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "large_block.h"

namespace emoconv {

// Stores that grow in large blocks which never move: nothing is copied as they grow, and each
// block is one huge page where the system gives them (see LargeBlock).

/// Every block of the stores below holds this much, unless one text needs more.
inline constexpr std::size_t kStoreBlockBytes = std::size_t{2} << 20;

/// An array that only grows, of plain values.
template <typename T>
class ChunkedArray {
  static_assert(std::is_trivially_copyable_v<T>, "values are copied as bytes");

 public:
  static constexpr std::size_t kPerBlock = kStoreBlockBytes / sizeof(T);

  void push_back(const T& value) {
    if (next_ == end_) NewBlock();
    *next_++ = value;
    ++size_;
  }
  std::size_t size() const { return size_; }
  const T& operator[](std::size_t i) const { return Block(i / kPerBlock)[i % kPerBlock]; }

  /// Calls `visit(i, value)` for every value, first to last, a block at a time.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (std::size_t block = 0; block < blocks_.size(); ++block) {
      const T* const values = Block(block);
      const std::size_t first = block * kPerBlock;
      const std::size_t count = std::min(kPerBlock, size_ - first);
      for (std::size_t i = 0; i < count; ++i) visit(first + i, values[i]);
    }
  }

 private:
  const T* Block(std::size_t i) const { return static_cast<const T*>(blocks_[i]->data()); }

  void NewBlock() {
    blocks_.push_back(std::make_unique<LargeBlock>(kPerBlock * sizeof(T)));
    next_ = static_cast<T*>(blocks_.back()->data());
    end_ = next_ + kPerBlock;
  }

  std::vector<std::unique_ptr<LargeBlock>> blocks_;
  T* next_ = nullptr;
  T* end_ = nullptr;
  std::size_t size_ = 0;
};

/// Texts kept one after another; a kept text stays where it is.
class TextArena {
 public:
  std::string_view Keep(std::string_view text) {
    if (static_cast<std::size_t>(end_ - next_) < text.size()) NewBlock(text.size());
    char* const kept = next_;
    if (!text.empty()) std::memcpy(kept, text.data(), text.size());
    next_ += text.size();
    return std::string_view(kept, text.size());
  }

 private:
  void NewBlock(std::size_t at_least) {
    const std::size_t bytes = at_least > kStoreBlockBytes ? at_least : kStoreBlockBytes;
    blocks_.push_back(std::make_unique<LargeBlock>(bytes));
    next_ = static_cast<char*>(blocks_.back()->data());
    end_ = next_ + bytes;
  }

  std::vector<std::unique_ptr<LargeBlock>> blocks_;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace emoconv
