// SPDX-License-Identifier: MIT
#include "conversion/failure_message.h"

#include <gtest/gtest.h>

namespace emoconv {
namespace {

// Trailing blanks, CR, LF and full stops are removed in any mix, so a message made only of them
// becomes empty.
TEST(FailureMessage, SystemMessageLosesTrailingBlanksLineEndsAndFullStops) {
  EXPECT_EQ(TrimSystemMessage("Access is denied. \r\n"), "Access is denied");
  EXPECT_EQ(TrimSystemMessage("No such file or directory"), "No such file or directory");
  EXPECT_EQ(TrimSystemMessage(" . \n"), "");
}

// The file name goes in double quotes followed by a full stop, and the trimmed system message
// comes after a blank.
TEST(FailureMessage, FilesAreNamedInQuotes) {
  EXPECT_EQ(OpenFailureMessage("/a/b.txt", "No such file or directory."),
            "Cannot open file \"/a/b.txt\". No such file or directory");
  EXPECT_EQ(CreateFailureMessage("/a/b.txt", "Permission denied\n"),
            "Cannot create file \"/a/b.txt\". Permission denied");
}

// A full stop is added only when the last byte sorts above '.'. The byte 0xEA counts as above it,
// so bytes are compared as unsigned, while text ending in '.', ')' or '-' and empty text are left
// alone.
TEST(FailureMessage, FullStopOnlyAfterCharactersSortingAfterIt) {
  EXPECT_EQ(WithFullStop("Stream write error"), "Stream write error.");
  EXPECT_EQ(WithFullStop("Error 5"), "Error 5.");
  EXPECT_EQ(WithFullStop("b\xEA"), "b\xEA.");
  EXPECT_EQ(WithFullStop("Done."), "Done.");
  EXPECT_EQ(WithFullStop("Why?"), "Why?.");  // "?" sorts after "."
  EXPECT_EQ(WithFullStop("(x)"), "(x)");
  EXPECT_EQ(WithFullStop("a-"), "a-");
  EXPECT_EQ(WithFullStop(""), "");
}

}  // namespace
}  // namespace emoconv
