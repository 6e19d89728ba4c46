// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace emoconv::fileio {

/// Writes all of `bytes` to `fd`, going on after a short write or an interruption. False on
/// failure, the reason in errno (EIO where the file took no byte and gave no reason).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace emoconv::fileio
