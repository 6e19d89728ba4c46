// SPDX-License-Identifier: MIT
#include "packs/model/safe_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/cp1250.h"
#include "conversion/utf8.h"

namespace emoconv {
namespace {

using namespace std::string_literals;

// Joins `times` copies of text; zero times gives an empty string.
std::string Repeat(std::string_view text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

/// What every name the rule gives holds to, whatever it was made of.
void ExpectSafe(const std::string& name, bool code_page) {
  EXPECT_EQ(SafeFileName(name, code_page), name) << "a safe name is kept as it is";
  EXPECT_LE(name.size(), kLongestFileName);
  EXPECT_NE(ShapeOfUtf8(name), Utf8Shape::kInvalid);
  if (code_page) {
    EXPECT_TRUE(Utf8ToCp1250(name).has_value()) << name;
  }
}

// The label is the test name. code_page asks for names that also fit CP1250, and expected is the
// exact result.
struct SafeNameCase {
  const char* label;
  std::string name;
  bool code_page;
  std::string expected;
};

void PrintTo(const SafeNameCase& row, std::ostream* out) { *out << row.label; }

class SafeFileNameTest : public testing::TestWithParam<SafeNameCase> {};

// Each row is checked for its exact result and then for the properties every safe name holds.
TEST_P(SafeFileNameTest, GivesTheSafeName) {
  const SafeNameCase& row = GetParam();
  const std::string safe = SafeFileName(row.name, row.code_page);
  EXPECT_EQ(safe, row.expected);
  ExpectSafe(safe, row.code_page);
}

// Rows show the rules by example. A character CP1250 lacks becomes one "_" (a 4-byte emoji gives
// one), but each invalid byte becomes its own "_" (the 3-byte surrogate gives "___"). Device names
// get a "_" prefix, counted within the cap. The cap is 60 bytes, cut on whole characters: "a" plus
// 27 "ą" is 55 bytes, and ".gif" makes 59, where a 28th "ą" would make 61. An extension of up to
// 10 bytes survives the cut, and trailing blanks left by a cut are dropped.
const SafeNameCase kSafeNameCases[] = {
    {"plain_kept", "smile.gif", false, "smile.gif"},
    {"plain_kept_in_code_page", "smile.gif", true, "smile.gif"},
    {"polish_kept", "język.gif", false, "język.gif"},
    {"polish_kept_in_code_page", "język.gif", true, "język.gif"},
    {"blanks_kept", "my smile.gif", true, "my smile.gif"},
    {"euro_and_sharp_s_in_code_page", "€ ß.gif", true, "€ ß.gif"},
    {"emoji_kept", "😀.png", false, "😀.png"},
    {"emoji_beyond_code_page", "😀.png", true, "_.png"},
    {"chinese_beyond_code_page", "表情.gif", true, "__.gif"},
    {"decomposed_kept", "je\u0328zyk.gif", false, "je\u0328zyk.gif"},
    {"decomposed_composed_in_code_page", "je\u0328zyk.gif", true, "język.gif"},
    {"mark_without_composed_form", "x\u0301.gif", true, "x_.gif"},
    {"comma_kept", "a,b.gif", false, "a,b.gif"},
    {"comma_in_code_page", "a,b.gif", true, "a_b.gif"},

    {"tab", "a\tb.gif", false, "a_b.gif"},
    {"nul_byte", "a\0b.gif"s, false, "a_b.gif"},
    {"delete",
     "a\x7F"
     "b.gif",
     true, "a_b.gif"},
    {"c1_control", "a\u0085b.gif", false, "a_b.gif"},
    {"c1_control_in_code_page", "a\u0081b.gif", true, "a_b.gif"},
    {"invalid_bytes",
     "a\xFF\xFE"
     "b.gif",
     false, "a__b.gif"},
    {"cut_off_character", "ab\xC5.gif", false, "ab_.gif"},
    {"overlong_slash", "\xC0\xAF.gif", false, "__.gif"},
    {"surrogate", "\xED\xA0\x80.gif", false, "___.gif"},
    {"windows_1250_bytes", "\xBF\xF3\xB3w.gif", true, "___w.gif"},

    {"trailing_dot", "smile.gif.", false, "smile.gif"},
    {"trailing_blanks", "smile.gif  ", false, "smile.gif"},
    {"trailing_dots_and_blanks", "smile . .", true, "smile"},
    {"only_dots", "...", false, "picture"},
    {"empty", "", false, "picture"},
    {"dot", ".", false, "picture"},
    {"dot_dot", "..", true, "picture"},
    {"only_blanks", "  ", false, "picture"},
    {"leading_dot", ".hidden.gif", false, "_.hidden.gif"},
    {"only_extension", ".gif", true, "_.gif"},

    {"device", "con", false, "_con"},
    {"device_with_extension", "CON.gif", false, "_CON.gif"},
    {"device_with_two_extensions", "Lpt1.tar.gz", true, "_Lpt1.tar.gz"},
    {"device_aux", "aux.PNG", false, "_aux.PNG"},
    {"device_nul", "nUl", false, "_nUl"},
    {"device_prn", "prn.gif", false, "_prn.gif"},
    {"device_com9", "com9.gif", false, "_com9.gif"},
    {"device_superscript", "COM\u00B9.gif", false, "_COM\u00B9.gif"},
    {"device_superscript_three", "lpt\u00B3", false, "_lpt\u00B3"},
    {"device_then_blank", "con .gif", false, "_con .gif"},
    {"device_then_trailing_dot", "CON.", false, "_CON"},
    {"no_device_longer_word", "console.gif", false, "console.gif"},
    {"no_device_port_ten", "com10.gif", false, "com10.gif"},
    {"no_device_without_number", "lpt.gif", false, "lpt.gif"},
    {"no_device_inside", "xcon.gif", false, "xcon.gif"},
    {"no_device_numbered", "con-2.gif", false, "con-2.gif"},

    {"exactly_the_cap", Repeat("a", 56) + ".gif", false, Repeat("a", 56) + ".gif"},
    {"one_byte_over_the_cap", Repeat("a", 57) + ".gif", false, Repeat("a", 56) + ".gif"},
    {"two_byte_letter_at_the_cut", "a" + Repeat("ą", 40) + ".gif", true,
     "a" + Repeat("ą", 27) + ".gif"},
    {"four_byte_character_at_the_cut", "x" + Repeat("😀", 20) + ".png", false,
     "x" + Repeat("😀", 13) + ".png"},
    {"mark_at_the_cut", "a" + Repeat("\u0301", 100), false, "a" + Repeat("\u0301", 29)},
    {"ten_byte_extension_kept", Repeat("a", 70) + ".abcdefghi", false,
     Repeat("a", 50) + ".abcdefghi"},
    {"longer_extension_is_no_extension", Repeat("a", 70) + ".abcdefghij", false, Repeat("a", 60)},
    {"long_without_extension", Repeat("b", 1000), false, Repeat("b", 60)},
    {"cut_leaves_trailing_blanks", "x" + Repeat(" ", 70) + "y", false, "x"},
    {"cut_leaves_a_device", "CON" + Repeat(" ", 70) + "x.gif", false,
     "_CON" + Repeat(" ", 52) + ".gif"},
    {"long_hidden_name", "." + Repeat("a", 70), false, "_." + Repeat("a", 58)},
    {"marks_in_code_page", "a" + Repeat("\u0301", 100), true, "á" + Repeat("_", 58)},
};

// Rows are named by their labels in test output.
INSTANTIATE_TEST_SUITE_P(Rows, SafeFileNameTest, testing::ValuesIn(kSafeNameCases),
                         [](const testing::TestParamInfo<SafeNameCase>& info) {
                           return std::string(info.param.label);
                         });

TEST(SafeFileName, ReplacesEveryCharacterWindowsForbids) {
  // Each of the nine characters is replaced in both modes; the string_view stops before the
  // literal's terminating NUL.
  for (const char forbidden : std::string_view("<>:\"/\\|?*")) {
    for (const bool code_page : {false, true}) {
      SCOPED_TRACE(std::string("character ") + forbidden);
      EXPECT_EQ(SafeFileName("a"s + forbidden + "b.gif", code_page), "a_b.gif");
    }
  }
}

// Names of a million bytes come out cut and safe. The runs of marks would take hours if they
// were put in canonical order whole.
TEST(SafeFileName, CutsNamesOfAMillionBytes) {
  // These inputs are checked only for the properties ExpectSafe holds, not for an exact result.
  // They are plain letters, invalid bytes, two-byte letters, long runs of marks, U+0F73 and
  // alternating dots and blanks.
  const std::string names[] = {
      Repeat("a", 1'000'000),        Repeat("\xFF", 1'000'000),
      Repeat("ą", 500'000) + ".gif", "a" + Repeat("\u0301\u0316", 250'000),
      Repeat("\u0F73", 333'333),     Repeat(". ", 500'000),
  };
  for (const std::string& name : names) {
    for (const bool code_page : {false, true}) {
      SCOPED_TRACE(name.substr(0, 8));
      // ExpectSafe runs the rule once more on the cut name, so both calls are made on these
      // inputs.
      ExpectSafe(SafeFileName(name, code_page), code_page);
    }
  }
}

TEST(PictureNamer, GivesTheSamePathTheSameName) {
  PictureNamer namer(false);
  // A reference is kept on purpose: the later check shows it still reads "smile.gif" after a
  // thousand more names.
  const std::string& first = namer.NameOf("a/smile.gif");
  EXPECT_EQ(first, "smile.gif");
  EXPECT_FALSE(namer.Renamed("a/smile.gif"));
  // A second path with the same file name is numbered and reported as renamed.
  EXPECT_EQ(namer.NameOf("b/smile.gif"), "smile-2.gif");
  EXPECT_TRUE(namer.Renamed("b/smile.gif"));
  for (int i = 0; i < 1000; ++i) namer.NameOf("c" + std::to_string(i) + "/smile.gif");
  // Asking again for a path already named gives its first name, not a new number.
  EXPECT_EQ(namer.NameOf("a/smile.gif"), "smile.gif");
  EXPECT_EQ(first, "smile.gif") << "a name given stays valid while the namer lives";
  // A path never given to NameOf counts as not renamed.
  EXPECT_FALSE(namer.Renamed("never/named.gif"));
}

// Two file names put in different folders, and the name the second is expected to get.
struct AlikeCase {
  const char* label;
  bool code_page;
  std::string first;
  std::string second;
  std::string second_name;
};

void PrintTo(const AlikeCase& row, std::ostream* out) { *out << row.label; }

class PictureNamerAlikeTest : public testing::TestWithParam<AlikeCase> {};

// Two pictures whose names would be one file somewhere get two names; the first keeps its own.
TEST_P(PictureNamerAlikeTest, KeepsPicturesApart) {
  // The first name is always the plain safe name. The second is renamed exactly when its expected
  // name differs from its own input, so the two compatibility rows expect no renaming.
  const AlikeCase& row = GetParam();
  PictureNamer namer(row.code_page);
  const std::string first = namer.NameOf("one/" + row.first);
  EXPECT_EQ(first, SafeFileName(row.first, row.code_page));
  EXPECT_EQ(namer.NameOf("two/" + row.second), row.second_name);
  EXPECT_EQ(namer.Renamed("two/" + row.second), row.second != row.second_name);
  ExpectSafe(row.second_name, row.code_page);
}

// Names are counted alike by case (ß with SS in code-page mode), composition and soft hyphens.
// They are also alike when the rule makes them equal: "a?" and "a*" both give "a_", and 70 and 61
// "b" both cut to 60. The numbered name keeps to 60 bytes: 58 "b" plus "-2".
const AlikeCase kAlikeCases[] = {
    {"letter_case", false, "A.gif", "a.gif", "a-2.gif"},
    {"letter_case_beyond_ascii", true, "Ä.gif", "ä.gif", "ä-2.gif"},
    {"polish_letter_case", true, "Ż.gif", "ż.gif", "ż-2.gif"},
    {"composed_and_decomposed", false, "\u00E9.gif", "e\u0301.gif", "e\u0301-2.gif"},
    {"composed_and_decomposed_in_code_page", true, "\u00E9.gif", "e\u0301.gif", "é-2.gif"},
    {"sharp_s_and_ss", true, "ß.gif", "SS.gif", "SS-2.gif"},
    {"kelvin_sign", false, "k.gif", "\u212A.gif", "\u212A-2.gif"},
    {"dotless_i", false, "I.gif", "\u0131.gif", "\u0131-2.gif"},
    {"soft_hyphen", true, "ab.gif", "a\u00ADb.gif", "a\u00ADb-2.gif"},
    {"made_alike_by_the_rule", false, "a?.gif", "a*.gif", "a_-2.gif"},
    {"trailing_dot", false, "a.gif", "a.gif.", "a-2.gif"},
    {"same_after_the_cut", false, Repeat("b", 70), Repeat("b", 61), Repeat("b", 58) + "-2"},
    {"compatibility_forms_stay_apart", false, "x2.gif", "x\u00B2.gif", "x\u00B2.gif"},
    {"fullwidth_stays_apart", false, "a.gif", "\uFF41.gif", "\uFF41.gif"},
};

INSTANTIATE_TEST_SUITE_P(Rows, PictureNamerAlikeTest, testing::ValuesIn(kAlikeCases),
                         [](const testing::TestParamInfo<AlikeCase>& info) {
                           return std::string(info.param.label);
                         });

TEST(PictureNamer, AvoidsAReservedName) {
  // A reserved name counts as taken, whatever its letter case, yet leaves other names with the
  // same stem alone.
  PictureNamer namer(true);
  namer.Reserve("emotki.lst");
  EXPECT_EQ(namer.NameOf("pics/EMOTKI.LST"), "EMOTKI-2.LST");
  EXPECT_TRUE(namer.Renamed("pics/EMOTKI.LST"));
  EXPECT_EQ(namer.NameOf("emotki.gif"), "emotki.gif");
}

TEST(PictureNamer, NumbersPastTheNumberedNames) {
  // Names made by numbering count as taken. x/a-2.gif takes "a-2.gif", so A.gif skips to "-3".
  // A-2.gif matches a-2.gif and becomes "A-2-2.gif", and the next a.gif gets "-4".
  PictureNamer namer(false);
  EXPECT_EQ(namer.NameOf("a.gif"), "a.gif");
  EXPECT_EQ(namer.NameOf("x/a-2.gif"), "a-2.gif");
  EXPECT_EQ(namer.NameOf("y/A.gif"), "A-3.gif");
  EXPECT_EQ(namer.NameOf("z/A-2.gif"), "A-2-2.gif");
  EXPECT_EQ(namer.NameOf("w/a.gif"), "a-4.gif");
  EXPECT_EQ(namer.NameOf("v/a-4.gif"), "a-4-2.gif");
}

TEST(PictureNamer, NumbersWithinTheCap) {
  // 28 "ą" are 56 bytes, so with ".gif" the name is 60. "-2" needs one "ą" dropped: 54 + 2 + 4 =
  // 60.
  PictureNamer namer(true);
  const std::string polish = Repeat("ą", 28) + ".gif";
  namer.NameOf("one/" + polish);
  EXPECT_EQ(namer.NameOf("two/" + polish), Repeat("ą", 27) + "-2.gif");

  // Here 55 bytes of stem plus "-2.gif" would be 61. Since no half letter can be dropped, a whole
  // "ą" goes and the name is 59 bytes.
  const std::string odd = "a" + Repeat("ą", 27) + ".gif";
  namer.NameOf("one/" + odd);
  EXPECT_EQ(namer.NameOf("two/" + odd), "a" + Repeat("ą", 26) + "-2.gif");

  // 60 plain bytes: "-2" leaves 58 "b", and "-10" (the tenth name, index 9) leaves 57.
  const std::string plain = Repeat("b", 60);
  std::vector<std::string> names;
  for (int i = 0; i < 11; ++i) names.push_back(namer.NameOf(std::to_string(i) + "/" + plain));
  EXPECT_EQ(names[1], Repeat("b", 58) + "-2");
  EXPECT_EQ(names[9], Repeat("b", 57) + "-10");
  for (const std::string& name : names) ExpectSafe(name, true);
}

TEST(PictureNamer, NamesManyPicturesOfOneName) {
  constexpr int kPictures = 100'000;
  PictureNamer namer(false);
  std::set<std::string> names;
  for (int i = 0; i < kPictures; ++i) {
    names.insert(namer.NameOf("folder" + std::to_string(i) + "/smile.gif"));
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kPictures));
  // The last folder, asked again, keeps the hundred-thousandth name it got in the loop.
  EXPECT_EQ(namer.NameOf("folder99999/smile.gif"), "smile-100000.gif");
}

// Names that differ only past the cut share the numbers of the one stem they are cut to.
TEST(PictureNamer, NamesManyPicturesCutToOneStem) {
  PictureNamer namer(false);
  std::set<std::string> names;
  int pictures = 0;
  // Each stem is 58 "s" plus one two-byte character from U+0100 to U+07FF, 60 bytes in all. The
  // combining marks are skipped, and each name is given from two folders.
  for (char32_t last = 0x100; last < 0x800; ++last) {
    if (last >= 0x300 && last < 0x370) continue;  // marks
    std::string name = Repeat("s", 58);
    // These two lines encode the code point as two-byte UTF-8: the high five bits behind 110, then
    // the low six behind 10.
    name += static_cast<char>(0xC0 | (last >> 6));
    name += static_cast<char>(0x80 | (last & 0x3F));
    for (const char* folder : {"one/", "two/"}) {
      const std::string& given = namer.NameOf(folder + name);
      ExpectSafe(given, false);
      names.insert(given);
      ++pictures;
    }
  }
  // Every picture, in either folder, must get a name no other picture got.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(pictures));
}

}  // namespace
}  // namespace emoconv
