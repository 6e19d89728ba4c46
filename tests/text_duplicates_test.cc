#include "text_duplicates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "text_hash.h"

namespace emoconv {
namespace {

// Short texts are hashed from two overlapping loads: every byte of every length must count.
TEST(HashText, EveryByteOfEveryLengthCounts) {
  std::set<std::uint64_t> seen;
  std::size_t texts = 0;
  for (std::size_t length = 0; length <= 40; ++length) {
    const std::string base(length, 'a');
    EXPECT_EQ(HashText(base), HashText(std::string(base)));
    EXPECT_NE(HashText(base), 0u);
    seen.insert(HashText(base));
    ++texts;
    for (std::size_t at = 0; at < length; ++at) {
      std::string changed = base;
      changed[at] = 'b';
      seen.insert(HashText(changed));
      ++texts;
    }
  }
  EXPECT_EQ(seen.size(), texts);
}

struct Found {
  std::size_t lines = 0;
  std::vector<TextDuplicates::Group> groups;
};

/// Adds the texts of each line, numbered from 1, and searches them.
Found FindIn(const std::vector<std::vector<std::string>>& lines, bool keep_texts) {
  TextDuplicates duplicates(keep_texts, SIZE_MAX);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (const std::string& text : lines[i]) duplicates.Add(text, {0, i + 1});
  }
  Found found;
  found.lines = duplicates.Find(&found.groups);
  return found;
}

// More texts than one chunk of hashes holds, spread over every partition: the repeats planted
// among them are found, with every line, whether texts are kept or only their hashes.
TEST(TextDuplicates, FindsRepeatsAmongManyTexts) {
  constexpr std::size_t kLines = 300000;
  std::vector<std::vector<std::string>> lines(kLines);
  for (std::size_t i = 0; i < kLines; ++i) lines[i] = {":" + std::to_string(i)};
  lines[299999] = {":7"};                   // a repeat across the chunk boundary
  lines[150000] = {":x", ":150000", ":x"};  // twice in one line, and again below
  lines[200000] = {":x"};

  const Found kept = FindIn(lines, true);
  ASSERT_EQ(kept.groups.size(), 2u);
  EXPECT_EQ(kept.groups[0].text, ":7");
  EXPECT_EQ(kept.groups[0].times, 2u);
  EXPECT_EQ(kept.groups[0].places, (std::vector<TextDuplicates::Place>{{0, 8}, {0, 300000}}));
  EXPECT_EQ(kept.groups[1].text, ":x");
  EXPECT_EQ(kept.groups[1].times, 3u);
  EXPECT_EQ(kept.groups[1].places.size(), 2u);
  EXPECT_EQ(kept.lines, 4u);

  const Found counted = FindIn(lines, false);
  EXPECT_TRUE(counted.groups.empty());
  EXPECT_EQ(counted.lines, 4u);
}

// A group line of many texts repeats one of them far apart: one line, told as every time when
// texts are kept; counting alone gives the same lines.
TEST(TextDuplicates, LineOfManyTexts) {
  std::vector<std::string> texts;
  for (int i = 0; i < 100; ++i) texts.push_back("t" + std::to_string(i));
  texts.push_back("t3");
  const std::vector<std::vector<std::string>> lines = {texts, {"u"}, {"t50"}};

  const Found kept = FindIn(lines, true);
  ASSERT_EQ(kept.groups.size(), 2u);
  EXPECT_EQ(kept.groups[0].text, "t3");
  EXPECT_EQ(kept.groups[0].times, 2u);
  EXPECT_EQ(kept.groups[0].places.size(), 1u);
  EXPECT_EQ(kept.groups[1].text, "t50");
  EXPECT_EQ(kept.groups[1].places.size(), 2u);
  EXPECT_EQ(kept.lines, 3u);
  EXPECT_EQ(FindIn(lines, false).lines, 3u);  // "t3" on one line, "t50" on two
}

// A kept text longer than a block of the store gets a block of its own.
TEST(TextDuplicates, KeepsTextsLongerThanABlock) {
  const std::string long_text(3u << 20, 'x');
  const Found kept = FindIn({{long_text}, {"a"}, {long_text + "y"}, {long_text}}, true);
  ASSERT_EQ(kept.groups.size(), 1u);
  EXPECT_EQ(kept.groups[0].text, long_text);
  EXPECT_EQ(kept.groups[0].places, (std::vector<TextDuplicates::Place>{{0, 1}, {0, 4}}));
}

TEST(TextDuplicates, StopsRememberingAtItsBound) {
  TextDuplicates duplicates(false, 2);
  duplicates.Add("a", {0, 1});
  duplicates.Add("b", {0, 2});
  EXPECT_FALSE(duplicates.incomplete());
  duplicates.Add("a", {0, 3});
  EXPECT_TRUE(duplicates.incomplete());
  EXPECT_EQ(duplicates.Find(nullptr), 0u);
}

}  // namespace
}  // namespace emoconv
