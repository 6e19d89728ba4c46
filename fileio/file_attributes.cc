// SPDX-License-Identifier: MIT
#include "fileio/file_attributes.h"

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace emoconv::fileio {
namespace {

bool Unsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

/// Errors of setting an attribute that mean that this process or this file system cannot
/// carry it over, rather than that something went wrong.
bool CannotCarry(int error) {
  return Unsupported(error) || error == EPERM || error == EACCES || error == EINVAL ||
         error == E2BIG || error == ERANGE;
}

/// Names that are not copied as bytes: the ACLs (copied through libacl, which knows what they
/// mean) and the file capability (a privilege, dropped with the set-id bits).
bool CopiedOtherwise(std::string_view name) {
  return name == "system.posix_acl_access" || name == "system.posix_acl_default" ||
         name == "security.capability";
}

/// Reads a list of names (`name` empty) or one attribute's value into `bytes`. False with
/// errno ENODATA when the attribute is not there.
bool ReadAttribute(int fd, const char* name, std::string& bytes) {
  for (;;) {
    const ssize_t size =
        *name == '\0' ? ::flistxattr(fd, nullptr, 0) : ::fgetxattr(fd, name, nullptr, 0);
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    const ssize_t got = *name == '\0' ? ::flistxattr(fd, bytes.data(), bytes.size())
                                      : ::fgetxattr(fd, name, bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;  // ERANGE: it grew meanwhile; ask again
  }
}

AttributesCopied CopyAccessControlList(int from, int to) {
  // A file without an ACL of its own gives the one that its mode stands for, so that `to`
  // loses any entry it took from its folder's default ACL.
  const acl_t acl = ::acl_get_fd(from);
  if (acl == nullptr) {
    return Unsupported(errno) ? AttributesCopied::kAll : AttributesCopied::kFailed;
  }
  const int set = ::acl_set_fd(to, acl);
  const int set_error = errno;
  ::acl_free(acl);
  errno = set_error;
  if (set == 0) return AttributesCopied::kAll;
  return CannotCarry(errno) ? AttributesCopied::kNotAll : AttributesCopied::kFailed;
}

AttributesCopied CopyExtendedAttributes(int from, int to) {
  std::string names;
  if (!ReadAttribute(from, "", names)) {
    return Unsupported(errno) ? AttributesCopied::kAll : AttributesCopied::kFailed;
  }
  std::string value;
  std::string present;
  for (std::size_t at = 0; at < names.size();) {
    const char* name = names.c_str() + at;
    at += std::strlen(name) + 1;
    if (*name == '\0' || CopiedOtherwise(name)) continue;
    if (!ReadAttribute(from, name, value)) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return AttributesCopied::kFailed;
    }
    // A security label that the new file took from the system's policy may already be the
    // same; setting it would need a privilege.
    if (ReadAttribute(to, name, present) && present == value) continue;
    if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0) {
      return CannotCarry(errno) ? AttributesCopied::kNotAll : AttributesCopied::kFailed;
    }
  }
  return AttributesCopied::kAll;
}

}  // namespace

AttributesCopied CopyAttributes(int from, int to, mode_t mode) {
  if (::fchmod(to, mode & 0777) != 0) return AttributesCopied::kFailed;
  const AttributesCopied acl = CopyAccessControlList(from, to);
  if (acl != AttributesCopied::kAll) return acl;
  return CopyExtendedAttributes(from, to);
}

}  // namespace emoconv::fileio
