// SPDX-License-Identifier: MIT
// What a replaced file keeps of its access rights: the access control list (set and read with
// setfacl and getfacl, on the file system of the scratch folder) and the extended attributes;
// never more access than before. Where something cannot be carried over, the file is written
// in place, keeping all of it.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "fileio/output_file.h"
#include "scratch_folder.h"

namespace emoconv::fileio {
namespace {

using namespace emoconv::scratch;

/// What a command prints on standard output.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, pipe)) > 0;) {
      text.append(block, got);
    }
    ::pclose(pipe);
  }
  return text;
}

/// Every extended attribute of `path` by name, its value as bytes.
std::map<std::string, std::string> Attributes(const fs::path& path) {
  std::map<std::string, std::string> attributes;
  std::string names(65536, '\0');
  const ssize_t length = ::llistxattr(path.c_str(), names.data(), names.size());
  for (std::size_t at = 0; length > 0 && at < static_cast<std::size_t>(length);) {
    const std::string name = names.c_str() + at;
    at += name.size() + 1;
    std::string value(65536, '\0');
    const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
    value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    attributes[name] = value;
  }
  return attributes;
}

/// A file capability that lets a program bind low ports (version 2, 20 bytes).
std::string BindCapability() {
  const unsigned char bytes[20] = {0x01, 0, 0, 0x02, 0, 0x04, 0, 0, 0, 0,
                                   0,    0, 0, 0,    0, 0,    0, 0, 0, 0};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

struct AttributeCase {
  const char* name;
  std::string setup;  // shell lines in the scratch folder, where out.txt holds "old contents"
  std::vector<std::pair<std::string, std::string>> attributes;  // set on out.txt by this test
  bool other_user;  // out.txt and its folder are nobody's, who writes
  bool replaced;    // a new file takes the name, rather than the old one written in place
};

void PrintTo(const AttributeCase& row, std::ostream* out) { *out << row.name; }

class AttributeTable : public ScratchFolderTest, public testing::WithParamInterface<AttributeCase> {
 protected:
  /// Runs `command` with the shell in the scratch folder; gives its exit status.
  int Shell(const std::string& command) const {
    const int raw = std::system(
        ("cd " + ShellQuoted(dir_.string()) + " && { " + command + "; } > /dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  /// Why ACLs cannot be tried here, or nothing.
  std::string WhyNoAcls() const {
    WriteBytes(dir_ / "probe", "");
    const int status = Shell("setfacl -m u:1:r probe");
    fs::remove(dir_ / "probe");
    if (status == 127) return "setfacl is missing (Debian package acl)";
    if (status != 0) return "the file system of " + dir_.string() + " has no ACLs";
    return "";
  }
};

TEST_P(AttributeTable, ReplacedFileKeepsItsAccessAndGivesNoMore) {
  const AttributeCase& row = GetParam();
  if ((row.other_user || !row.attributes.empty()) && !RunAsRoot()) {
    GTEST_SKIP() << "sets attributes of another user or the system's: runs as root only";
  }
  if (const std::string why = WhyNoAcls(); !why.empty()) GTEST_SKIP() << why;
  const fs::path out = dir_ / "out.txt";
  WriteBytes(out, "old contents");
  ASSERT_EQ(Shell(row.setup), 0) << row.setup;
  for (const auto& [name, value] : row.attributes) {
    ASSERT_EQ(::lsetxattr(out.c_str(), name.c_str(), value.data(), value.size(), 0), 0) << name;
  }
  if (row.other_user) {
    ASSERT_EQ(::chown(dir_.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chown(out.c_str(), kOtherUser, kOtherGroup), 0);
  }
  const std::string acl_before = Output("getfacl -n " + ShellQuoted(out.string()));
  std::map<std::string, std::string> kept = Attributes(out);
  kept.erase("security.capability");  // a privilege, dropped as the set-id bits are
  struct stat before {};
  ASSERT_EQ(::stat(out.c_str(), &before), 0);

  const int status = InChild(row.other_user, [&out] {
    OutputFile file;
    return file.Open(out.string()) && file.Write("new contents") && file.Commit() ? 0 : 1;
  });
  ASSERT_EQ(status, 0);

  EXPECT_EQ(ReadBytes(out), "new contents");
  EXPECT_EQ(Output("getfacl -n " + ShellQuoted(out.string())), acl_before);
  EXPECT_EQ(Attributes(out), kept);
  struct stat after {};
  ASSERT_EQ(::stat(out.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 0777) << std::oct << after.st_mode;
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_ino != before.st_ino, row.replaced);
  EXPECT_EQ(FolderListing(), std::vector<std::string>{"out.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeTable,
    testing::Values(
        // The mask (rw) stands in the group bits: copying the bits gave the group rw.
        AttributeCase{
            "named_user_entry", "chmod 640 out.txt && setfacl -m u:1:rw out.txt", {}, false, true},
        AttributeCase{"mask_narrower_than_the_group",
                      "chmod 660 out.txt && setfacl -m u:1:rw,g:1:rw,m::r out.txt",
                      {},
                      false,
                      true},
        // The new file takes the folder's default ACL, which the old one never had.
        AttributeCase{"default_acl_of_the_folder",
                      "chmod 640 out.txt && setfacl -d -m u:1:rw,g:1:rw .",
                      {},
                      false,
                      true},
        AttributeCase{"default_acl_and_an_own_acl",
                      "setfacl -m u:2:r out.txt && setfacl -d -m u:1:rw .",
                      {},
                      false,
                      true},
        AttributeCase{
            "user_attributes",
            "true",
            {{"user.origin", "pack"}, {"user.empty", ""}, {"user.binary", {'\0', '\xff'}}},
            false,
            true},
        AttributeCase{"file_capability",
                      "chmod 755 out.txt",
                      {{"security.capability", BindCapability()}},
                      false,
                      true},
        AttributeCase{
            "acl_of_a_writer_who_owns_the_file", "setfacl -m u:1:rw,g::- out.txt", {}, true, true},
        // Only a privileged process may set it: the old file is written in place.
        AttributeCase{"attribute_the_writer_may_not_set",
                      "setfacl -m u:1:r out.txt",
                      {{"security.emoconv-test", "label"}, {"user.origin", "pack"}},
                      true,
                      false},
        // Its attributes cannot be read: the old file is written in place.
        AttributeCase{"file_the_writer_may_not_read",
                      "setfacl -m u:1:r out.txt && chmod 220 out.txt",
                      {},
                      true,
                      false}),
    [](const testing::TestParamInfo<AttributeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace emoconv::fileio
