// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

namespace emoconv::fileio {

/// What became of carrying a file's access rights over to the file that replaces it.
enum class AttributesCopied {
  kAll,     ///< the permission bits, the access control list and every extended attribute
  kNotAll,  ///< something could not be carried over (the file's own write must stand in)
  kFailed,  ///< an error, in errno
};

/// Gives the file open as `to` the permission bits `mode` (set-id bits dropped) and the access
/// control list and extended attributes of the file open for reading as `from`, leaving no
/// entry behind that `from` lacks: a default ACL that `to` took from its folder goes. A file
/// capability (security.capability) is never carried over, as the set-id bits are not.
AttributesCopied CopyAttributes(int from, int to, mode_t mode);

}  // namespace emoconv::fileio
