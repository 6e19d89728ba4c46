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

}  // namespace emoconv::imaging
