// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

namespace emoconv::imaging {

/// The largest picture file that is read and decoded. No emoticon comes near it; a larger one is
/// itself a finding, and a file that claims to be larger (a sparse one, say) is never read whole.
inline constexpr std::size_t kLargestPictureFile = std::size_t{16} << 20;

/// The most pixels a picture (and each frame of an animated one) may have: as many as a square
/// of this side has.
inline constexpr std::uint64_t kLargestSquareSide = 4096;
inline constexpr std::uint64_t kLargestPixelCount = kLargestSquareSide * kLargestSquareSide;

/// The most pixels decoded in all frames of an animated picture together, and the most frames:
/// they bound the time a picture takes whatever its file says.
inline constexpr std::uint64_t kLargestDecodedPixelCount = 4 * kLargestPixelCount;
inline constexpr std::size_t kMostFrames = 10000;

/// The most pixels the pictures of one pack decode together: eight of the largest pictures,
/// about a second at worst. Ten thousand emoticons of 64 × 64 take a third of it, two thousand
/// animated ones of 50 × 50 in twenty frames three quarters.
inline constexpr std::uint64_t kPackPixelBudget = 8 * kLargestPixelCount;

/// The pixels pictures may still decode, taken as they are decoded. The pictures of one pack
/// share one, so that its check ends in bounded time however many large pictures it names.
class PixelAllowance {
 public:
  explicit PixelAllowance(std::uint64_t pixels) : left_(pixels) {}

  /// Takes `pixels` when that many are left; false, taking none, when fewer are.
  bool Take(std::uint64_t pixels) {
    if (pixels > left_) return false;
    left_ -= pixels;
    return true;
  }

 private:
  std::uint64_t left_;
};

}  // namespace emoconv::imaging
