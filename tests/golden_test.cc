// SPDX-License-Identifier: MIT
// Every tests/data/<case>.txt converts, with the network value "-1", into exactly the bytes of
// tests/data/<case>.expected. Add a case by adding the two files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "conversion/emoticon_converter.h"
#include "conversion/output_lines.h"
#include "conversion/text_lines.h"
#include "file_bytes.h"

namespace emoconv {
namespace {

using scratch::ReadBytes;

TEST(GoldenFiles, EveryCaseConvertsToItsExpectedBytes) {
  int cases = 0;
  for (const auto& entry : std::filesystem::directory_iterator(EMOCONV_TEST_DATA_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    std::filesystem::path expected_path = entry.path();
    expected_path.replace_extension(".expected");
    const std::string input = ReadBytes(entry.path());
    OutputLines output;
    ConvertLines(SplitIntoLines(input), "-1", output);
    EXPECT_EQ(output.text(), ReadBytes(expected_path)) << entry.path();
    ++cases;
  }
  EXPECT_GT(cases, 0);
}

}  // namespace
}  // namespace emoconv
