// SPDX-License-Identifier: MIT
#include "conversion/utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace emoconv {
namespace {

// One table row: the input bytes, the shape ShapeOfUtf8 should report, and what AppendUtf8AsCp1250
// should return and leave appended.
struct Utf8Text {
  const char* name;
  std::string bytes;
  Utf8Shape shape;
  Utf8Conversion::Result result;
  std::string converted;  // what the lists' code page got, up to a failure
  std::size_t at;         // where a conversion stopped
  char32_t code_point;    // the character it could not store
};

// Googletest picks up this PrintTo, so a failing row is shown by its name rather than as raw
// bytes.
void PrintTo(const Utf8Text& row, std::ostream* out) { *out << row.name; }

class Utf8TextTable : public testing::TestWithParam<Utf8Text> {};

TEST_P(Utf8TextTable, ShapeAndConversion) {
  const Utf8Text& row = GetParam();
  EXPECT_EQ(ShapeOfUtf8(row.bytes), row.shape);
  // The "before:" prefix checks that the conversion appends rather than replaces. On failure, the
  // bytes converted before the stop must stay; for example, the Cyrillic row leaves "before:a".
  std::string converted = "before:";
  const Utf8Conversion conversion = AppendUtf8AsCp1250(row.bytes, converted);
  EXPECT_EQ(conversion.result, row.result);
  EXPECT_EQ(converted, "before:" + row.converted);
  // The stop position is compared only for rows that fail, because rows that finish carry 0 there
  // unchecked.
  if (row.result != Utf8Conversion::Result::kDone) {
    EXPECT_EQ(conversion.at, row.at);
  }
  // Only a character with no Windows-1250 byte has a code point to report. For example, the byte
  // order mark alone stops at 0 with 0xFEFF and appends nothing.
  if (row.result == Utf8Conversion::Result::kNotStorable) {
    EXPECT_EQ(conversion.code_point, row.code_point);
  }
}

using R = Utf8Conversion::Result;

// Worked row "valid_then_windows_1250": C5 82 becomes B3, then "za " passes through. At byte 5 the
// lone B3 is a continuation byte with no lead, so the conversion stops there, having appended
// "\xB3za ".
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8TextTable,
    testing::Values(
        Utf8Text{"empty", "", Utf8Shape::kAscii, R::kDone, "", 0, 0},
        Utf8Text{"ascii", "\":)\",\"a.gif\"", Utf8Shape::kAscii, R::kDone, "\":)\",\"a.gif\"", 0,
                 0},
        // "język" and "łza": ę is C4 99, ł is C5 82; Windows-1250 has them as EA and B3.
        Utf8Text{"polish_letters", "j\xC4\x99zyk \xC5\x82za", Utf8Shape::kMultiByte, R::kDone,
                 "j\xEAzyk \xB3za", 0, 0},
        Utf8Text{"byte_order_mark_alone_is_utf8", "\xEF\xBB\xBF", Utf8Shape::kMultiByte,
                 R::kNotStorable, "", 0, 0xFEFF},
        Utf8Text{"euro_sign_of_three_bytes", "\xE2\x82\xAC", Utf8Shape::kMultiByte, R::kDone,
                 "\x80", 0, 0},
        Utf8Text{"emoji_of_four_bytes_has_no_byte", "ok \xF0\x9F\x98\x80", Utf8Shape::kMultiByte,
                 R::kNotStorable, "ok ", 3, 0x1F600},
        Utf8Text{"cyrillic_has_no_byte", "a\xD0\x96", Utf8Shape::kMultiByte, R::kNotStorable, "a",
                 1, 0x416},
        // Text in the lists' code page: "ę" alone is EA, which would lead three bytes.
        Utf8Text{"windows_1250_letters", "j\xEAzyk", Utf8Shape::kInvalid, R::kInvalid, "j", 1, 0},
        Utf8Text{"valid_then_windows_1250", "\xC5\x82za \xB3za", Utf8Shape::kInvalid, R::kInvalid,
                 "\xB3za ", 5, 0},
        Utf8Text{"cut_short_at_the_end", "ab\xC4", Utf8Shape::kInvalid, R::kInvalid, "ab", 2, 0},
        Utf8Text{"overlong_slash", "\xC0\xAF", Utf8Shape::kInvalid, R::kInvalid, "", 0, 0},
        Utf8Text{"surrogate_half", "\xED\xA0\x80", Utf8Shape::kInvalid, R::kInvalid, "", 0, 0},
        Utf8Text{"beyond_the_last_code_point", "\xF4\x90\x80\x80", Utf8Shape::kInvalid, R::kInvalid,
                 "", 0, 0},
        Utf8Text{"stray_continuation_byte", "a\x80", Utf8Shape::kInvalid, R::kInvalid, "a", 1, 0}),
    [](const testing::TestParamInfo<Utf8Text>& info) { return info.param.name; });

}  // namespace
}  // namespace emoconv
