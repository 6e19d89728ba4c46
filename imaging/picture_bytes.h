// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "conversion/image_file.h"
#include "imaging/picture_limits.h"

namespace emoconv::imaging {

/// What the bytes of an image file are, held in memory (a picture inside an archive, say): the
/// format from the first bytes, never from a name. GIF (every frame), PNG, JPEG and BMP are
/// decoded whole, so one cut short or with broken pixel data is damaged; other picture formats
/// are only recognised. More than `kLargestPictureFile` bytes, or more than `kLargestPixelCount`
/// pixels, is too large. Time and memory are bounded whatever the bytes say, and the picture
/// libraries print nothing.
ImageFile InspectPictureBytes(std::string_view bytes);

/// The same, taking the pixels decoded from `allowance`: a picture it has too few left for is
/// not checked.
ImageFile InspectPictureBytes(std::string_view bytes, PixelAllowance& allowance);

/// What a picture file larger than `kLargestPictureFile` is, from its first bytes `head`: too
/// large in the format they show, or not a picture.
ImageFile InspectTooLargeFile(std::string_view head);

}  // namespace emoconv::imaging
