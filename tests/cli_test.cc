// SPDX-License-Identifier: MIT
// Runs the built emoconv-cli as a user would, in a scratch folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "tests/sample_pictures.h"

namespace {

using namespace emoconv::scratch;

// The status stays -1 unless the child exited normally; out and err hold the raw bytes of its
// standard output and standard error.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

/// Puts a small GIF picture at `path`.
void PutPicture(const fs::path& path) {
  // overwrite_existing lets a test put the picture where a file already is; the copy is the
  // examples folder's sample GIF, which the check can read.
  fs::copy_file(EMOCONV_EXAMPLES_DIR "/serce.gif", path, fs::copy_options::overwrite_existing);
}

// The tail of the status line that a conversion writes to standard error, ending in ": 0"; tests
// put the emoticon count in front, so "10" followed by this is the sample's line.
const std::string kStatusNoneLeft =
    " emotikon, bl\xC4\x99"
    "dy: 0\n";  // UTF-8 "ę"

class CliTest : public ScratchFolderTest {
 protected:
  // Standard input comes from a hidden file, and the command first enters the scratch folder so
  // relative names resolve there; every argument is shell-quoted so spaces, quotes and control
  // bytes reach the program unchanged.
  RunResult Run(const std::vector<std::string>& args, const std::string& input = "") {
    WriteBytes(dir_ / ".stdin", input);
    std::string command =
        "cd " + ShellQuoted(dir_.string()) + " && " + Bounded(120, 64) + EMOCONV_CLI_PATH;
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    // Both streams go to files rather than pipes, so the child's output is read only after it
    // ends, whatever its size.
    command += " < .stdin > .stdout 2> .stderr";
    RunResult result;
    const int raw = std::system(command.c_str());
    // A child ended by a signal yields -1 rather than an exit status.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadBytes(dir_ / ".stdout");
    result.err = ReadBytes(dir_ / ".stderr");
    // Removing the helper files keeps them out of later FolderListing comparisons.
    for (const char* name : {".stdin", ".stdout", ".stderr"}) fs::remove(dir_ / name);
    return result;
  }
};

// Status 0, the expected bytes on standard output, and nothing on standard error but the status
// line for 10 emoticons.
TEST_F(CliTest, SampleConvertsToTheExpectedBytes) {
  const RunResult result = Run({EMOCONV_EXAMPLES_DIR "/emotki.txt"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, ReadBytes(EMOCONV_EXAMPLES_DIR "/emotki.expected"));
  EXPECT_EQ(result.err, "10" + kStatusNoneLeft);
}

// Each .txt in the test data folder is paired with the file of the same stem ending .expected;
// only standard output is compared.
TEST_F(CliTest, GoldenCasesGiveTheSameBytesAsTheCore) {
  for (const auto& entry : fs::directory_iterator(EMOCONV_TEST_DATA_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    fs::path expected = entry.path();
    expected.replace_extension(".expected");
    EXPECT_EQ(Run({entry.path().string()}).out, ReadBytes(expected)) << entry.path();
  }
}

TEST_F(CliTest, InputsConvertInOrderIntoOneList) {
  WriteBytes(dir_ / "a.txt", "\"a\",\"a.gif\"\n");
  WriteBytes(dir_ / "b.txt", "(\"b\",\"c\"),\"b.gif\"");
  // The empty --net value makes each record's first line empty; the inputs are b.txt, then "-" for
  // standard input, then a.txt, and the records follow that order. The group ("b","c") gives two
  // records sharing b.gif, four in all; rfind at position 0 tests that the error text starts with
  // the status line and the count.
  const RunResult result = Run({"--net", "", "b.txt", "-", "a.txt"}, "\"s\",\"s.gif\"\r\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "\r\nb\r\nb.gif\r\n\r\nc\r\nb.gif\r\n\r\ns\r\ns.gif\r\n\r\na\r\na.gif\r\n");
  // a.gif and b.gif are not there (standard input has no folder to look in, and says so).
  EXPECT_EQ(result.err.rfind("4" + kStatusNoneLeft + "2 findings", 0), 0u) << result.err;
}

// Mode 0640 differs from what a new file would usually get, so a replacement that dropped the mode
// would show; the listing proves no temporary file remains.
TEST_F(CliTest, OutputFileIsReplacedWholeKeepingItsPermissions) {
  WriteBytes(dir_ / "in.txt", "\"a\",\"a.gif\"\n");
  WriteBytes(dir_ / "out.txt", "old contents");
  fs::permissions(dir_ / "out.txt", fs::perms(0640));
  const RunResult result = Run({"-o", "out.txt", "in.txt"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  // The default network value is "-1", followed by the text and the image name, each ended by
  // CRLF.
  EXPECT_EQ(ReadBytes(dir_ / "out.txt"), "-1\r\na\r\na.gif\r\n");
  EXPECT_EQ(fs::status(dir_ / "out.txt").permissions(), fs::perms(0640));
  EXPECT_EQ(FolderListing(), (std::vector<std::string>{"in.txt", "out.txt"}));
}

// The link must stay a link while the file it points to gets the new bytes; "x" has no comma, so
// it is both the text and the image name.
TEST_F(CliTest, OutputThroughASymbolicLinkReplacesTheFileItPointsTo) {
  WriteBytes(dir_ / "real.txt", "old");
  fs::create_symlink("real.txt", dir_ / "link.txt");
  EXPECT_EQ(Run({"-o", "link.txt", "-"}, "x\n").status, 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(ReadBytes(dir_ / "real.txt"), "-1\r\nx\r\nx\r\n");
}

// Writing to /dev/null must succeed, and the node must still be a character device afterwards, not
// replaced by a regular file.
TEST_F(CliTest, OutputToADeviceWritesStraightToIt) {
  const RunResult result = Run({"-o", "/dev/null", "-"}, "x\n");
  EXPECT_EQ(result.status, 0);
  struct stat info {};
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// One row of the failure table; name becomes the instance's test name.
struct FailureCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;  // {dir} stands for the scratch folder
};

// Tests are named by their rows; print the name rather than the bytes of the row.
void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }

class CliFailureTable : public CliTest, public testing::WithParamInterface<FailureCase> {};

// Every row runs against the same folder: a good list, a list with a NUL far into it, a subfolder,
// and an out.txt whose old contents must survive.
TEST_P(CliFailureTable, ReportsAndLeavesTheOutputUntouched) {
  WriteBytes(dir_ / "good.txt", "\"a\",\"a.gif\"\n");
  // 300000 bytes precede the NUL, so a look at only the opening bytes of the file would not see
  // it.
  std::string nul_deep_inside(300000, 'x');
  nul_deep_inside += "\n";
  // The length 4 keeps the embedded NUL, where a plain literal would end.
  nul_deep_inside += std::string("y\0z\n", 4);
  WriteBytes(dir_ / "binary.txt", nul_deep_inside);
  fs::create_directory(dir_ / "folder");
  WriteBytes(dir_ / "out.txt", "old contents");
  const std::vector<std::string> before = FolderListing();

  const RunResult result = Run(GetParam().args);
  std::string message = GetParam().message;
  // The program names the folder by its canonical path, so {dir} is replaced by
  // fs::canonical(dir_), which resolves any symbolic link in the temporary path; each message must
  // hold "{dir}", since replace throws std::out_of_range when find returns npos.
  message.replace(message.find("{dir}"), 5, fs::canonical(dir_).string());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, message + "\n");
  EXPECT_EQ(ReadBytes(dir_ / "out.txt"), "old contents");
  // The listing taken before the run must match, so no partial or temporary output is left behind.
  EXPECT_EQ(FolderListing(), before);
}

// The last argument names each instance after its row. The first row puts the missing file between
// two good ones, and the second fails on the NUL after good.txt has been read.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliFailureTable,
    testing::Values(
        FailureCase{"missing_input_among_several",
                    {"-o", "out.txt", "good.txt", "missing.txt", "good.txt"},
                    "Cannot open file \"{dir}/missing.txt\". No such file or directory."},
        FailureCase{"nul_byte_deep_in_a_file",
                    {"-o", "out.txt", "good.txt", "binary.txt"},
                    "Cannot open file \"{dir}/binary.txt\". It is not a text file: it holds a "
                    "NUL byte."},
        FailureCase{"output_into_a_missing_folder",
                    {"-o", "nowhere/out.txt", "good.txt"},
                    "Cannot create file \"{dir}/nowhere/out.txt\". No such file or directory."},
        FailureCase{"output_onto_a_folder",
                    {"-o", "folder", "good.txt"},
                    "Cannot create file \"{dir}/folder\". Is a directory."}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// All inputs are opened before anything is written, so standard output stays empty when a later
// input is missing.
TEST_F(CliTest, MissingInputFailsBeforeAnythingIsWrittenToStandardOutput) {
  WriteBytes(dir_ / "good.txt", "\"a\",\"a.gif\"\n");
  const RunResult result = Run({"good.txt", "missing.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
}

// A text that comes back on every line gives one short report line a line, not a line that
// names every other definition: the report grows with the list.
TEST_F(CliTest, CheckReportOfRepeatedTextsGrowsWithTheList) {
  std::string list;
  // Each line is a group of four texts, ":)" twice and two empty ones, so each line makes two
  // findings and ":)" is defined 2 × 20000 = 40000 times.
  for (int i = 0; i < 20000; ++i) list += "(\":)\",\":)\",\"\",\"\"),\"a.gif\"\r\n";
  WriteBytes(dir_ / "a.txt", list);
  PutPicture(dir_ / "a.gif");
  const RunResult result = Run({"--check", "a.txt"});
  EXPECT_EQ(result.status, 3);
  // 200 bytes a line keeps the report linear in the list's length.
  EXPECT_LT(result.out.size(), 20000u * 200);  // two findings a line
  const std::string first_line_findings =
      "a.txt:1: 2 emoticon texts are empty once their double quotes are removed\n"
      "a.txt:1: emoticon text \":)\" is defined 40000 times; this is its first definition\n";
  EXPECT_EQ(result.out.substr(0, first_line_findings.size()), first_line_findings);
  EXPECT_NE(result.out.find("a.txt:20000: emoticon text \":)\" is defined again; it is first "
                            "defined on line 1\n"),
            std::string::npos);
}

TEST_F(CliTest, ManyListsInOneFolderAreAllChecked) {
  std::vector<std::string> args = {"--check"};
  // 300 lists, each naming img0.gif or img1.gif by i % 2; only img0.gif exists, so the 150
  // odd-numbered lists make one finding each, the last in part299.txt.
  for (int i = 0; i < 300; ++i) {
    const std::string name = "part" + std::to_string(i) + ".txt";
    WriteBytes(dir_ / name,
               "\":" + std::to_string(i) + ")\",\"img" + std::to_string(i % 2) + ".gif\"\r\n");
    args.push_back(name);
  }
  PutPicture(dir_ / "img0.gif");
  const RunResult result = Run(args);
  EXPECT_EQ(result.status, 3);
  EXPECT_NE(result.out.find("part299.txt:1: image file \"img1.gif\" is not in the list's folder"),
            std::string::npos);
  EXPECT_NE(result.out.find("\n150 findings.\n"), std::string::npos);
}

TEST_F(CliTest, NamedPipeInputIsReadWhole) {
  // More than a pipe holds: the writer is still writing when the inputs are checked, so the
  // pipe must stay open from the check to the conversion.
  const ShellResult result = RunShell(
      "mkfifo pipe && yes '\"a\",\"a.gif\"' | head -n 30000 > list.txt && "
      "{ timeout 120 cat list.txt > pipe & } && timeout 120 {cli} --no-check -o out.txt pipe && "
      "{cli} --no-check list.txt > expected.txt");
  // Each record is 14 bytes, "-1\r\n" 4, "a\r\n" 3 and "a.gif\r\n" 7, so 30000 lines give 420000;
  // EXPECT_TRUE keeps a failure from printing both large files.
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(fs::file_size(dir_ / "out.txt"), 30000u * 14);
  EXPECT_TRUE(ReadBytes(dir_ / "out.txt") == ReadBytes(dir_ / "expected.txt"));
}

// Findings are ordered by list and list line, and a text repeated across lists points to its first
// file and line; status 3 comes with the report on standard output and standard error empty.
TEST_F(CliTest, CheckListsFindingsLikeACompilerAndExitsWithThree) {
  // The second line of a.txt opens a group with "(" that no field closes.
  WriteBytes(dir_ / "a.txt", "\":)\",\"a.gif\"\r\n(\"x\",\"y\",\"a.gif\"\r\n");
  PutPicture(dir_ / "a.gif");
  WriteBytes(dir_ / "b.txt", "\":)\",\"B.gif\"\r\n");
  // The empty b.GIF draws the case-only hint; B.gif itself is not there.
  WriteBytes(dir_ / "b.GIF", "");
  const RunResult result = Run({"--check", "a.txt", "b.txt"});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.out,
            "a.txt:1: emoticon text \":)\" is defined 2 times; this is its first definition\n"
            "a.txt:2: the group never closes: no field before the image file name ends with "
            "\")\"\n"
            "b.txt:1: image file \"B.gif\" is not in the list's folder; \"b.GIF\" differs from "
            "it in letter case only\n"
            "b.txt:1: emoticon text \":)\" is defined again; it is first defined in a.txt, line 1\n"
            "4 findings.\n");
  EXPECT_EQ(result.err, "");

  // A list without findings exits 0 with one summary line.
  const RunResult clean = Run({"--check", EMOCONV_EXAMPLES_DIR "/emotki.txt"});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "No doubtful lines.\n");

  // The README's walkthrough checks this sample first: each of its lines has something to show.
  const RunResult doubtful = Run({"--check", EMOCONV_EXAMPLES_DIR "/doubtful.txt"});
  EXPECT_EQ(doubtful.status, 3);
  for (int line = 1; line <= 7; ++line) {
    EXPECT_NE(doubtful.out.find("doubtful.txt:" + std::to_string(line) + ":"), std::string::npos)
        << line;
  }
}

// The check reads the bytes, not the extension: good.gif makes no finding, png.gif is reported on
// both list lines that name it, and the empty file and the text file each get their own wording,
// four in all.
TEST_F(CliTest, CheckOpensTheImagesAndNamesWhatIsWrongWithThem) {
  PutPicture(dir_ / "good.gif");
  WriteBytes(dir_ / "png.gif", emoconv::samples::PngPicture(4, 4));
  WriteBytes(dir_ / "empty.gif", "");
  WriteBytes(dir_ / "text.gif", "not a picture\n");
  WriteBytes(dir_ / "a.txt",
             "\"a\",\"good.gif\"\r\n\"b\",\"png.gif\"\r\n\"c\",\"empty.gif\"\r\n"
             "\"d\",\"text.gif\"\r\n\"e\",\"png.gif\"\r\n");
  const RunResult result = Run({"--check", "a.txt"});
  EXPECT_EQ(result.status, 3);
  const std::string png_named_gif =
      ": image file \"png.gif\" is a PNG picture, but its extension names another format; "
      "programs that choose the decoder by the name may not show it\n";
  EXPECT_EQ(result.out, "a.txt:2" + png_named_gif +
                            "a.txt:3: image file \"empty.gif\" is empty: it holds no picture\n"
                            "a.txt:4: image file \"text.gif\" is not a picture: it is in none of "
                            "the formats GIF, PNG, JPEG, BMP\n"
                            "a.txt:5" +
                            png_named_gif + "4 findings.\n");
}

TEST_F(CliTest, Utf8ListConvertsIntoTheCodePage) {
  // "język" and "łza" in UTF-8, after a byte-order mark; in Windows-1250 "ę" is EA, "ł" B3.
  const std::string list =
      "\xEF\xBB\xBF\"j\xC4\x99zyk\",\"j\xC4\x99zyk.gif\"\r\n(\"\xC5\x82za\"),\"\xC5\x82za.gif\"\n";
  WriteBytes(dir_ / "utf8.txt", list);
  // The byte-order mark does not reach out.txt, and the second line, ended by LF alone, still
  // gives a whole CRLF record.
  const RunResult result = Run({"--input-encoding", "utf-8", "-o", "out.txt", "utf8.txt"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(ReadBytes(dir_ / "out.txt"),
            "-1\r\nj\xEAzyk\r\nj\xEAzyk.gif\r\n-1\r\n\xB3za\r\n\xB3za.gif\r\n");

  // Read as the lists' code page, the same file is named a UTF-8 list.
  fs::copy_file(EMOCONV_EXAMPLES_DIR "/j\xC4\x99zyk.gif", dir_ / "j\xC4\x99zyk.gif");
  fs::copy_file(EMOCONV_EXAMPLES_DIR "/\xC5\x82za.gif", dir_ / "\xC5\x82za.gif");
  // With the pictures copied under their UTF-8 names the UTF-8 check finds them all and reports
  // nothing; read in the code page, the same bytes draw a hint to use --input-encoding and a
  // finding on the byte-order mark.
  EXPECT_EQ(Run({"--check", "--input-encoding=utf-8", "utf8.txt"}).out, "No doubtful lines.\n");
  const RunResult as_code_page = Run({"--check", "utf8.txt"});
  EXPECT_NE(as_code_page.out.find("utf8.txt:1: the list is UTF-8 text (this is its first line "
                                  "beyond ASCII), so its letters convert wrong; convert it with "
                                  "--input-encoding utf-8\n"),
            std::string::npos);
  EXPECT_NE(as_code_page.out.find("utf8.txt:1: a UTF-8 byte-order mark stands before the first "
                                  "emoticon text"),
            std::string::npos);
}

// One row: the list's bytes and the exact error line expected.
struct Utf8FailureCase {
  const char* name;
  std::string list;
  std::string message;
};

void PrintTo(const Utf8FailureCase& row, std::ostream* out) { *out << row.name; }

class Utf8FailureTable : public CliTest, public testing::WithParamInterface<Utf8FailureCase> {};

// Each row converts with --input-encoding utf-8 into out.txt; the run must fail with status 1 and
// leave list.txt alone in the folder, with no output or temporary file.
TEST_P(Utf8FailureTable, StopsWithoutAnOutputFile) {
  WriteBytes(dir_ / "list.txt", GetParam().list);
  const RunResult result = Run({"--input-encoding", "utf-8", "-o", "out.txt", "list.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, GetParam().message + "\n");
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
  EXPECT_EQ(FolderListing(), std::vector<std::string>{"list.txt"});
}

// In the last row 0xEA is the line's 1-based byte 7: quote, b, quote, comma, quote, j, then 0xEA,
// which the following "z" does not continue as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8FailureTable,
    testing::Values(
        Utf8FailureCase{"emoji_has_no_byte",
                        "\"a\",\"a.gif\"\r\n\":D\xF0\x9F\x98\x80\",\"b.gif\"\r\n",
                        "Cannot convert file \"list.txt\" from UTF-8: line 2 holds "
                        "\"\xF0\x9F\x98\x80\" (U+1F600), a character that the Windows-1250 "
                        "code page cannot store."},
        Utf8FailureCase{"cyrillic_has_no_byte", "\"\xD0\x96\",\"a.gif\"",
                        "Cannot convert file \"list.txt\" from UTF-8: line 1 holds \"\xD0\x96\" "
                        "(U+0416), a character that the Windows-1250 code page cannot store."},
        Utf8FailureCase{"windows_1250_text", "\"a\",\"a.gif\"\n\"b\",\"j\xEAzyk.gif\"\n",
                        "Cannot convert file \"list.txt\" from UTF-8: line 2 is not UTF-8 text "
                        "(byte 0xEA, the line's byte 7)."}),
    [](const testing::TestParamInfo<Utf8FailureCase>& info) { return info.param.name; });

// A line with two texts outside a group keeps only "a" and x.gif in its record; "abc" has no comma
// and becomes both text and image. The two findings are counted after the status line, and
// standard input adds the note that images were not checked.
TEST_F(CliTest, ConversionCountsFindingsAfterTheStatusAndWritesTheSameRecords) {
  const std::string list = "\"a\",\"b\",\"x.gif\"\r\nabc\r\n";
  const RunResult result = Run({"-"}, list);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "-1\r\na\r\nx.gif\r\n-1\r\nabc\r\nabc\r\n");
  EXPECT_EQ(result.err, "2" + kStatusNoneLeft +
                            "2 findings in the list; run emoconv-cli --check to see them\n"
                            "emoconv-cli: (standard input): image files not checked: the list is "
                            "not a file in a folder\n");

  // --no-check writes the same records and drops both the findings count and the note.
  const RunResult unchecked = Run({"--no-check", "-"}, list);
  EXPECT_EQ(unchecked.out, result.out);
  EXPECT_EQ(unchecked.err, "2" + kStatusNoneLeft);
}

// 20000 good lines before the bad one put the NUL far into the file, so records have already gone
// out when it is found.
TEST_F(CliTest, NulByteFoundLateStopsStandardOutputThere) {
  std::string list;
  for (int i = 0; i < 20000; ++i) list += "\"a\",\"a.gif\"\r\n";
  // The length 15 keeps the NUL inside the literal.
  list += std::string("\"b\0\",\"b.gif\"\r\n", 15);
  WriteBytes(dir_ / "late.txt", list);
  const RunResult result = Run({"late.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("It is not a text file: it holds a NUL byte."), std::string::npos);
  // What was written is whole records of the lines before, and nothing of the bad block.
  EXPECT_EQ(result.out.size() % std::string("-1\r\na\r\na.gif\r\n").size(), 0u);
  EXPECT_EQ(result.out.find('b'), std::string::npos);
}

TEST_F(CliTest, UnreadableInputIsReported) {
  // Root passes the permission bits, so no unreadable file can be made for it.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteBytes(dir_ / "secret.txt", "x\n");
  fs::permissions(dir_ / "secret.txt", fs::perms::none);
  const RunResult result = Run({"secret.txt"});
  EXPECT_EQ(result.status, 1);
  // The message ends with the system's text for the error.
  EXPECT_NE(result.err.find("Permission denied."), std::string::npos);
}

TEST_F(CliTest, UsageErrorExitsWithTwoAndWritesNothing) {
  // Status 2 with nothing on standard output; the message quotes the option.
  const RunResult result = Run({"--frobnicate"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("unknown option '--frobnicate'"), std::string::npos);
}

// A line of 1 MiB spans eight of the blocks that the input is read in, and its text and image
// name are each eight times the size of the pieces that records go out in.
TEST_F(CliTest, LineLongerThanManyReadBlocksConvertsWhole) {
  // 2^20 = 1048576 bytes of 'x' between quotes, then a CRLF and a short second line.
  const std::size_t length = std::size_t{1} << 20;
  WriteBytes(dir_ / "long.txt", '"' + std::string(length, 'x') + "\"\r\n\"a\",\"a.gif\"");
  const RunResult result = Run({"-o", "out.txt", "long.txt"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err.rfind("2" + kStatusNoneLeft, 0), 0u) << result.err;
  // The line has no comma, so it is both the text and the image name, each whole.
  EXPECT_EQ(fs::file_size(dir_ / "out.txt"), 4 + 2 * (length + 2) + 14);
  std::ifstream out(dir_ / "out.txt", std::ios::binary);
  // Offset 4 + length skips "-1\r\n" and the whole text, landing on the CRLF that ends it,
  // followed by the first bytes of the image name.
  out.seekg(static_cast<std::streamoff>(4 + length));
  std::string around(6, '\0');
  out.read(around.data(), 6);
  EXPECT_EQ(around, "\r\nxxxx");
}

TEST_F(CliTest, RunningOutOfMemoryLeavesTheOutputAsItWas) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
  {
    std::ofstream file(dir_ / "long.txt", std::ios::binary);
    // The file is built in its own scope so the stream is flushed and closed before the program
    // reads it; its first line holds 40 MiB of text.
    file << '"' << std::string(40u * 1024 * 1024, 'x') << "\"\r\n\"a\",\"a.gif\"";
  }
  WriteBytes(dir_ / "out.txt", "old contents");
  const std::vector<std::string> before = FolderListing();
  // The line, its text and its image name do not fit in 60 MB of address space beyond the
  // 10 MB that the program takes at start.
  const ShellResult result =
      RunShell("ulimit -v 70000 && " + Bounded(120, 256) + "{cli} -o out.txt long.txt");
  // ulimit -v counts KiB, so 70000 is about 70 MB of address space; the run must fail with status
  // 1 and only the out-of-memory line, leaving out.txt and the listing as they were.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "emoconv-cli: out of memory\n");
  EXPECT_EQ(ReadBytes(dir_ / "out.txt"), "old contents");
  EXPECT_EQ(FolderListing(), before);
}

// A line of a million texts with a long image name gives about 170 MB of records: they stream
// out as they are made, in a small fraction of that, converted and checked alike.
TEST_F(CliTest, ALineOfVeryManyRecordsStreamsOut) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
  // A group of 1000000 commas before a 154-byte image name.
  WriteBytes(dir_ / "wide.txt",
             "(" + std::string(1000000, ',') + "\"" + std::string(150, 'x') + ".gif\"\r\n");
  // 4 for "-1\r\n", 2 for the empty text's CRLF, 156 for 150 'x', ".gif" and CRLF; a million
  // records make 162000000 bytes.
  const std::size_t record_bytes = 4 + 2 + 156;  // "-1", an empty text, the image name
  // The records would take 162 MB at once: more than the limit leaves beside the 10 MB that
  // the program takes at start.
  for (const std::string options : {"--no-check", "", "--check"}) {
    // Runs --no-check, the default and --check; --check writes its report through standard output
    // into wide.lst and exits 3, so only the two conversions have their size checked.
    const ShellResult result =
        RunShell("ulimit -v 70000 && " + Bounded(300, 256) + "{cli} " + options +
                 (options == "--check" ? " wide.txt > wide.lst" : " -o wide.lst wide.txt"));
    EXPECT_EQ(result.status, options == "--check" ? 3 : 0) << options << ": " << result.err;
    if (options != "--check") {
      EXPECT_EQ(fs::file_size(dir_ / "wide.lst"), 1000000u * record_bytes) << options;
    }
    // Removing wide.lst between runs keeps one run's file from being measured in the next.
    fs::remove(dir_ / "wide.lst");
  }
}

// One row: a shell command and the start of the error it must give.
struct FullDiskCase {
  const char* name;
  std::string command;
  std::string message;
};

void PrintTo(const FullDiskCase& row, std::ostream* out) { *out << row.name; }

class CliFullDiskTable : public CliTest, public testing::WithParamInterface<FullDiskCase> {};

// in.txt repeats a line, so --check has findings, yet the failed write must win with status 1;
// /dev/full fails every write with ENOSPC, whose text ends the message.
TEST_P(CliFullDiskTable, SaysWhichFileAndWhyAndExitsWithOne) {
  // Doubtful lines, so that --check has a report to write (and would exit with 3).
  WriteBytes(dir_ / "in.txt", "\"a\",\"a.gif\"\r\n\"a\",\"a.gif\"\r\n");
  const ShellResult result = RunShell(GetParam().command);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find(GetParam().message + " No space left on device.\n"), std::string::npos)
      << result.err;
}

// Standard output is named "(standard output)" in the message, while a device given by -o is named
// by its path; the help row shows that even --help output is checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliFullDiskTable,
    testing::Values(FullDiskCase{"check_report", "{cli} --check in.txt > /dev/full",
                                 "Cannot write file \"(standard output)\"."},
                    FullDiskCase{"list_on_standard_output", "{cli} in.txt > /dev/full",
                                 "Cannot write file \"(standard output)\"."},
                    FullDiskCase{"list_into_a_device", "{cli} -o /dev/full in.txt",
                                 "Cannot write file \"/dev/full\"."},
                    FullDiskCase{"help", "{cli} --help > /dev/full",
                                 "Cannot write file \"(standard output)\"."}),
    [](const testing::TestParamInfo<FullDiskCase>& info) { return info.param.name; });

TEST_F(CliTest, ControlCharactersInListsAndFileNamesAreShownEscaped) {
  // An image name that would retitle and clear the terminal, a text holding 0x98 (undefined in
  // Windows-1250, so a C1 control once decoded), in a list whose own name holds an escape.
  const std::string list_name = "list\x1B[7m.txt";
  WriteBytes(
      dir_ / list_name,
      "\"x\",\"\x1B]2;TITLE\x07\x1B[2J.gif\"\r\n\"\x98\",\"a.gif\"\r\n\"\x98\",\"a.gif\"\r\n");
  PutPicture(dir_ / "a.gif");
  const RunResult check = Run({"--check", list_name});
  EXPECT_EQ(check.status, 3);
  // The wording of the findings is not what this test is about: only how they show the bytes.
  for (const char* shown : {"list\\x1B[7m.txt:1: image file \"\\x1B]2;TITLE\\x07\\x1B[2J.gif\"",
                            "list\\x1B[7m.txt:2: emoticon text \"\\x98\"",
                            "list\\x1B[7m.txt:3: emoticon text \"\\x98\"", "\n5 findings.\n"}) {
    EXPECT_NE(check.out.find(shown), std::string::npos) << shown << " in:\n" << check.out;
  }

  // A missing file whose name holds ESC and the byte 0x9B: both are shown escaped in the error
  // message.
  const RunResult missing = Run({"-o", "out.txt", "red\x1B[31m\x9B.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("/red\\x1B[31m\\x9B.txt\". No such file"), std::string::npos)
      << missing.err;
  // "\xC2\x9B" is UTF-8 for U+009B, and the message shows it as \x9B, by code point rather than by
  // its two bytes.
  const RunResult usage = Run({"--bogus\x1B[2J\xC2\x9B"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("'--bogus\\x1B[2J\\x9B'"), std::string::npos) << usage.err;
  // None of the four outputs may hold a raw control byte anywhere.
  for (const std::string& shown : {check.out, check.err, missing.err, usage.err}) {
    EXPECT_FALSE(HoldsRawControl(shown)) << shown;
  }
}

// The check names every text that holds a control character, shown escaped; the conversion
// writes the list byte for byte as before, and says only how many findings there are.
TEST_F(CliTest, ControlCharactersInTextsAreNamedAndConvertedAsTheyAre) {
  const std::string list =
      "\"\x1B[2J\",\"a.gif\"\r\n(\":)\",\"\x1B]52;c;cm0gLXJm\x07\"),\"a.gif\"\r\n"
      "\"\b\x7F\",\"a.gif\"\r\n";
  WriteBytes(dir_ / "in.txt", list);
  PutPicture(dir_ / "a.gif");
  const RunResult check = Run({"--check", "in.txt"});
  EXPECT_EQ(check.status, 3);
  EXPECT_EQ(check.out,
            "in.txt:1: emoticon text \"\\x1B[2J\" holds the control character \\x1B, which goes "
            "into the emoticon list as it is\n"
            "in.txt:2: emoticon text \"\\x1B]52;c;cm0gLXJm\\x07\" holds the control character "
            "\\x1B, which goes into the emoticon list as it is\n"
            "in.txt:3: emoticon text \"\\x08\\x7F\" holds the control character \\x08, which "
            "goes into the emoticon list as it is\n"
            "3 findings.\n");
  EXPECT_EQ(check.err, "");

  const RunResult converted = Run({"in.txt"});
  EXPECT_EQ(converted.status, 0);
  // The conversion writes all four records with the bytes unchanged, the group giving two.
  EXPECT_EQ(converted.out,
            "-1\r\n\x1B[2J\r\na.gif\r\n-1\r\n:)\r\na.gif\r\n-1\r\n\x1B]52;c;cm0gLXJm\x07\r\n"
            "a.gif\r\n-1\r\n\b\x7F\r\na.gif\r\n");
  // Three findings, the same count the check reports.
  EXPECT_EQ(converted.err, "4" + kStatusNoneLeft +
                               "3 findings in the list; run emoconv-cli --check to see them\n");
  EXPECT_FALSE(HoldsRawControl(check.out));
  EXPECT_FALSE(HoldsRawControl(converted.err));
}

// --net is read in the locale's encoding, here UTF-8, and stored in Windows-1250: "żł" becomes
// 0xBF 0xB3 at the head of the record.
TEST_F(CliTest, NetworkValueIsReadInTheLocaleAndWrittenInWindows1250) {
  WriteBytes(dir_ / "in.txt", "\"a\",\"a.gif\"\r\n");
  // "żł" in UTF-8 becomes the Windows-1250 bytes the window writes for it.
  const ShellResult polish = RunShell("LC_ALL=C.UTF-8 {cli} --net 'żł' in.txt > out.txt");
  EXPECT_EQ(polish.status, 0) << polish.err;
  EXPECT_EQ(ReadBytes(dir_ / "out.txt"), "\xBF\xB3\r\na\r\na.gif\r\n");

  // "Ж" has no byte in the code page, so the value is refused as a usage error with status 2.
  const ShellResult cyrillic = RunShell("LC_ALL=C.UTF-8 {cli} --net 'żЖ' in.txt > out.txt");
  EXPECT_EQ(cyrillic.status, 2);
  EXPECT_EQ(cyrillic.err.rfind("emoconv-cli: the network value holds \"Ж\" (U+0416), a character "
                               "that the Windows-1250 code page cannot store\n",
                               0),
            0u)
      << cyrillic.err;
  // The shell's redirection creates and empties out.txt before the program runs, so it exists but
  // holds nothing.
  EXPECT_EQ(ReadBytes(dir_ / "out.txt"), "");
}

}  // namespace
