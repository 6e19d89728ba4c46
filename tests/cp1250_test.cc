// SPDX-License-Identifier: MIT
#include "conversion/cp1250.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace emoconv {
namespace {

// Each of the 256 bytes decodes to a character that encodes back to the same byte, so no two bytes
// share one character. The counter is unsigned rather than unsigned char, so the loop can end once
// it passes 0xFF.
TEST(Cp1250, EveryByteRoundTrips) {
  for (unsigned byte = 0; byte <= 0xFF; ++byte) {
    const char16_t unicode = Cp1250ToUnicode(static_cast<unsigned char>(byte));
    ASSERT_EQ(UnicodeToCp1250(unicode), static_cast<unsigned char>(byte)) << "byte " << byte;
  }
}

struct Pair {
  unsigned char byte;
  char16_t unicode;
};

void PrintTo(const Pair& row, std::ostream* out) { *out << "byte " << int(row.byte); }

class Cp1250Table : public testing::TestWithParam<Pair> {};

// Each row is checked in both directions, decoding and encoding.
TEST_P(Cp1250Table, MapsBothWays) {
  EXPECT_EQ(Cp1250ToUnicode(GetParam().byte), GetParam().unicode);
  EXPECT_EQ(UnicodeToCp1250(GetParam().unicode), GetParam().byte);
}

// The last two rows are bytes with no letter in the code page; mapping them to the C1 control of
// the same value keeps the byte-by-byte round trip whole.
INSTANTIATE_TEST_SUITE_P(
    Letters, Cp1250Table,
    testing::Values(Pair{'a', u'a'}, Pair{0xEA, u'\u0119'} /* ę */, Pair{0xB9, u'\u0105'} /* ą */,
                    Pair{0xA3, u'\u0141'} /* Ł */, Pair{0x8C, u'\u015A'} /* Ś */,
                    Pair{0x80, u'\u20AC'} /* € */, Pair{0xFF, u'\u02D9'} /* ˙ */,
                    Pair{0x81, u'\u0081'} /* undefined: C1 control */,
                    Pair{0x98, u'\u0098'} /* undefined: C1 control */));

// Each call gives an empty optional. U+0080 has no byte because byte 0x80 already stands for
// another character.
TEST(Cp1250, CharactersOutsideTheCodePageHaveNoByte) {
  EXPECT_FALSE(UnicodeToCp1250(U'\u0416'));      // Cyrillic Zhe
  EXPECT_FALSE(UnicodeToCp1250(U'\u00E6'));      // æ, in Latin-1 but not here
  EXPECT_FALSE(UnicodeToCp1250(U'\U0001F600'));  // an emoji
  EXPECT_FALSE(UnicodeToCp1250(U'\u0080'));      // its byte 0x80 is the euro sign
}

// The result is npos when every unit was stored; otherwise it is the index of the first unit
// refused, with the units before it already appended and none after. In u"ab\U0001F600c" the
// emoji's first surrogate sits at index 2, so "ab" lands and "c" does not. Bytes are appended, so
// the earlier "g\xEA\x9C" stays.
TEST(Cp1250, EncodeAppendsAndStopsAtTheFirstUnitItCannotStore) {
  std::string bytes;
  EXPECT_EQ(AppendUtf16AsCp1250(u"gęś", bytes), std::u16string_view::npos);
  EXPECT_EQ(bytes, "g\xEA\x9C");
  EXPECT_EQ(AppendUtf16AsCp1250(u"ab\U0001F600c", bytes), 2u);
  EXPECT_EQ(bytes,
            "g\xEA\x9C"
            "ab");
}

// DecodeCp1250 gives UTF-16, while Cp1250ToUtf8 goes straight to UTF-8, where the single byte 0x80
// becomes three bytes.
TEST(Cp1250, DecodesAndConvertsToUtf8) {
  EXPECT_EQ(DecodeCp1250("g\xEA\x9C"), u"gęś");
  EXPECT_EQ(Cp1250ToUtf8("bl\xEA"
                         "dy \x80"),
            "bl\xC4\x99"
            "dy \xE2\x82\xAC");
}

struct Utf8Case {
  const char* name;
  std::string utf8;
  // Each row either converts completely or is refused completely; nothing partial is returned.
  std::optional<std::string> bytes;  // none: refused
};

void PrintTo(const Utf8Case& row, std::ostream* out) { *out << row.name; }

class Utf8Table : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Table, ConvertsValidTextOnly) {
  EXPECT_EQ(Utf8ToCp1250(GetParam().utf8), GetParam().bytes);
}

// Overlong forms, a lead byte cut short and a lone continuation byte are all refused as invalid
// UTF-8. Valid text holding a character outside the code page is refused too, with the same empty
// result.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Table,
    testing::Values(Utf8Case{"ascii", "smile.gif", "smile.gif"},
                    Utf8Case{"polish_letters", "\xC5\xBC\xC5\x82", "\xBF\xB3"},  // żł
                    Utf8Case{"euro_sign", "\xE2\x82\xAC", "\x80"},
                    Utf8Case{"overlong_a", "\xC1\x81", std::nullopt},
                    Utf8Case{"overlong_slash", "\xE0\x80\xAF", std::nullopt},
                    Utf8Case{"cut_short", "\xC5", std::nullopt},
                    Utf8Case{"stray_continuation", "\x82", std::nullopt},
                    Utf8Case{"outside_the_code_page", "\xD0\x96", std::nullopt}),  // Ж
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

TEST(Cp1250, LowerCaseOfEveryLetterPair) {
  // Upper- and lower-case pairs of the code page, ASCII and Central European.
  const std::string upper = "AZ\x8A\x8C\x8D\x8E\x8F\xA3\xA5\xAA\xAF\xBC\xC0\xCA\xD3\xDE";
  // Position i of `upper` and `lower` forms one pair, so both strings must keep the same length
  // and order.
  const std::string lower = "az\x9A\x9C\x9D\x9E\x9F\xB3\xB9\xBA\xBF\xBE\xE0\xEA\xF3\xFE";
  for (std::size_t i = 0; i < upper.size(); ++i) {
    // Besides mapping each upper-case byte to its pair, a lower-case byte must map to itself.
    EXPECT_EQ(LowerCaseCp1250(upper[i]), lower[i]) << "byte " << i;
    EXPECT_EQ(LowerCaseCp1250(lower[i]), lower[i]) << "byte " << i;
  }
  // Bytes outside the pairs, letters with no partner among them included, come back unchanged.
  for (const char other : std::string("1.~\xD7\xDF\x80")) {  // not letters; ×; ß; €
    EXPECT_EQ(LowerCaseCp1250(other), other);
  }
}

}  // namespace
}  // namespace emoconv
