// SPDX-License-Identifier: MIT
// emoconv-cli --to: a list or a pack written as a pack of another format, or as the sheet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kSample = EMOCONV_EXAMPLES_DIR "/emotki.txt";

struct CliRun {
  int status = -1;
  std::string out;
};

// Runs the converter with `arguments` (shell words) in `folder`, standard error merged into
// standard output, bounded in time and in what it may write.
CliRun RunCli(const fs::path& folder, const std::string& arguments) {
  const std::string command = "cd '" + folder.string() + "' && ulimit -f 20000 && timeout 60 " +
                              EMOCONV_CLI_PATH + " " + arguments + " 2>&1";
  CliRun run;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    run.out.append(buffer, got);
  }
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class CliTo : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("emoconv-cli-to-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

// Written as another format, a pack keeps what the messenger's list would lose: an emoji-only
// picture and a text of two pictures are written, so nothing may say they are left out; what
// the writer cannot hold (an empty text) is said, once. To the messenger's list, the check
// says it all again.
TEST_F(CliTo, MessagesSayWhatIsWritten) {
  fs::create_directories(folder_ / "in");
  std::ofstream(folder_ / "in" / "theme")
      << "Name=x\nDescription=y\nAuthor=z\n[default]\nsmile.gif :) \\\n"
         "emoji.gif \xF0\x9F\x98\x80\nwink.gif :) ;)\n";
  for (const char* name : {"smile.gif", "emoji.gif", "wink.gif"}) {
    fs::copy_file(EMOCONV_EXAMPLES_DIR "/serce.gif", folder_ / "in" / name);
  }
  CliRun run = RunCli(folder_, "--to pidgin -o out.tar.gz in");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out,
            "in/theme:5: \"\\\" ends in a backslash that escapes nothing, the line's last "
            "character; it is kept as a backslash, as Pidgin keeps it\n"
            "out.tar.gz: 3 emoticons, 5 texts, 3 pictures written.\n");

  run = RunCli(folder_, "--check in");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.out.find("in/theme:6: picture \"emoji.gif\" is left with no emoticon text; it is "
                         "left out\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("in/theme:7: emoticon text \":)\" is defined again"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Pack: 3 emoticons, 5 texts, 3 pictures named; 2 texts and 1 emoticon "
                         "left out, 0 pictures missing.\n"),
            std::string::npos)
      << run.out;
}

TEST_F(CliTo, PackFolderArchiveAndSheet) {
  CliRun run =
      RunCli(folder_, "--to pidgin --pack-name 'Moje <emotki>' --pack-dir theme " + kSample);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(ReadWhole(folder_ / "theme" / "theme").find("Name=Moje <emotki>\n"), std::string::npos);
  EXPECT_EQ(ReadWhole(folder_ / "theme" / "serce.gif"),
            ReadWhole(EMOCONV_EXAMPLES_DIR "/serce.gif"));
  EXPECT_NE(run.out.find("theme: 7 emoticons, 10 texts, 7 pictures written."), std::string::npos)
      << run.out;

  run = RunCli(folder_, "--to xmpp -o set.jisp " + kSample);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(ReadWhole(folder_ / "set.jisp").substr(0, 2), "PK");

  // A pack read back from the archive just written, into a sheet on standard output.
  run = RunCli(folder_, "--to html set.jisp");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("<!DOCTYPE html>"), std::string::npos);
  EXPECT_NE(run.out.find("<title>emotki</title>"), std::string::npos) << run.out.substr(0, 400);
  std::size_t pictures = 0;
  for (std::size_t at = run.out.find("data:image/gif;base64,"); at != std::string::npos;
       at = run.out.find("data:image/gif;base64,", at + 1)) {
    ++pictures;
  }
  EXPECT_EQ(pictures, 7u);
}

TEST_F(CliTo, UsageErrorsWriteNothing) {
  for (const std::string& arguments :
       {"--to kde -o emoticons.xml " + kSample, "--to html --pack-dir sheet " + kSample,
        "--to word " + kSample}) {
    const CliRun run = RunCli(folder_, arguments);
    EXPECT_EQ(run.status, 2) << arguments << "\n" << run.out;
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
