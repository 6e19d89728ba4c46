// SPDX-License-Identifier: MIT
// What tests that work with files share: a scratch folder, bytes in and out of files, and
// shell quoting for running the built programs.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace emoconv::scratch {

namespace fs = std::filesystem;

inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

/// Shell words to put before a command that could run away: emoconv-cli reading what it
/// writes, or a big list. The command is stopped after `seconds` (killed 5 s later if it is
/// still there) and no file it writes grows past `mebibytes` (`ulimit -f` counts blocks of 512
/// bytes in dash, the shell of `system`), so that a broken guard fails its test instead of
/// filling the disk or never ending.
inline std::string Bounded(int seconds, std::size_t mebibytes) {
  return "ulimit -f " + std::to_string(mebibytes * 2048) + " && timeout -k 5 " +
         std::to_string(seconds) + " ";
}

/// Whether `text` holds a control character a terminal would act on: a C0 byte other than
/// those of `allowed` (the line end), DEL, or a C1 character in UTF-8.
inline bool HoldsRawControl(const std::string& text, const std::string& allowed = "\n") {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && allowed.find(text[i]) == std::string::npos) || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      return true;
    }
  }
  return false;
}

/// A fresh folder for each test, removed after it.
class ScratchFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "emoconv-test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  /// The names in the folder, hidden ones included, sorted: catches temporary files left.
  std::vector<std::string> FolderListing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

#ifdef EMOCONV_CLI_PATH  // the tests of the built emoconv-cli
  /// Runs `command` with the shell in the scratch folder, "{cli}" standing for `cli` (the
  /// built emoconv-cli unless told). Gives the exit status (-1 when a signal ended the shell)
  /// and what went to standard error; standard output is the command's to redirect.
  struct ShellResult {
    int status = -1;
    std::string err;
  };
  ShellResult RunShell(std::string command, const std::string& cli = EMOCONV_CLI_PATH) const {
    for (std::size_t at; (at = command.find("{cli}")) != std::string::npos;) {
      command.replace(at, 5, cli);
    }
    const std::string err_path = dir_.string() + ".err";  // beside the folder, not in it
    const std::string line =
        "cd " + ShellQuoted(dir_.string()) + " && { " + command + "; } 2> " + ShellQuoted(err_path);
    const int raw = std::system(line.c_str());
    ShellResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.err = ReadBytes(err_path);
    fs::remove(err_path);
    return result;
  }
#endif

  fs::path dir_;
};

}  // namespace emoconv::scratch
