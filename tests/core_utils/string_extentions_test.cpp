/*
 * Pins text helpers in three areas: capitalising and splitting strings, converting colours to and
 * from hex digits, and strict number readers. The readers return success as a bool and write the
 * value through a reference, so the tests check both. Bad input is as much a part of the contract
 * as good input: it yields an empty result, a fallback colour or false, depending on the helper.
 */
#include "core_utils/string_extentions.h"

#include <gtest/gtest.h>

#include "core_utils/color_extend.h"
#include "core_utils/number_parse.h"

using BrinUtils::ColorExtend;
using BrinUtils::StringExtentions;
using Rows = std::vector<std::vector<std::string>>;

TEST(StringExtentionsTest, ToFirstCharUpper) {
    // The first letter is raised and the rest are lowered, so existing capitals further on are
    // lost.
    EXPECT_EQ(StringExtentions::ToFirstCharUpper("hELLO"), "Hello");
    EXPECT_EQ(StringExtentions::ToFirstCharUpper(""), "");
    EXPECT_EQ(StringExtentions::ToFirstCharUpper("x"), "X");
    // The first character has no upper case and stays as it is, while the ASCII letters after it
    // are still lowered. Its UTF-8 bytes must not be altered.
    EXPECT_EQ(StringExtentions::ToFirstCharUpper("小鱼ABC"), "小鱼abc");
}

TEST(StringExtentionsTest, SplitTwice) {
    // The first separator makes the rows and the second cuts each row into cells.
    EXPECT_EQ(StringExtentions::SplitTwice("1|2,3|4", ',', '|'), (Rows{{"1", "2"}, {"3", "4"}}));
    EXPECT_EQ(StringExtentions::SplitTwice("a|b,,c|d", ',', '|'), (Rows{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(StringExtentions::SplitTwice("", ',', '|'), Rows{});
    EXPECT_EQ(StringExtentions::SplitTwice(",,,", ',', '|'), Rows{});
    // Only the pieces of the first cut are skipped when empty.
    EXPECT_EQ(StringExtentions::SplitTwice("a||b,|", ',', '|'), (Rows{{"a", "", "b"}, {"", ""}}));
}

TEST(ColorExtendTest, ToHexAndBack) {
    EXPECT_EQ(ColorExtend::ToHex({1, 0.5f, 0, 1}), "FF8000FF");  // 127.5 -> 128 (even)
    // Channels are limited to 0 and 1 before scaling: 2 becomes FF and -1 becomes 00. 0.25 * 255 =
    // 63.75 rounds to 64, which is 40 in hex.
    EXPECT_EQ(ColorExtend::ToHex({2, -1, 0.25f, 0}), "FF004000");
    reef::Color fallback{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(ColorExtend::FromHex(fallback, "FF0000"), reef::Color(1, 0, 0, 1));
    // Empty text gives opaque white, not the fallback.
    EXPECT_EQ(ColorExtend::FromHex(fallback, ""), reef::Color(1, 1, 1, 1));
    // Lower-case digits are accepted and text after the eighth digit is ignored. Alpha 80 is 128
    // of 255.
    EXPECT_EQ(ColorExtend::FromHex(fallback, "00ff0080zz"), reef::Color(0, 1, 0, 128 / 255.0f));
    // A leading # counts as an invalid digit, so the fallback is returned. Callers have to strip
    // it.
    EXPECT_EQ(ColorExtend::FromHex(fallback, "#FF0000"), fallback);
    EXPECT_EQ(ColorExtend::FromHex(fallback, "GG0000"), fallback);
    reef::Color c{0.2f, 0.4f, 0.6f, 0.8f};
    // The channels scale to 51, 102, 153 and 204, which are 33, 66, 99 and CC, so nothing is lost
    // on the way back.
    EXPECT_EQ(ColorExtend::ToHex(ColorExtend::FromHex({}, ColorExtend::ToHex(c))), "336699CC");
}

TEST(NumberParseTest, Readers) {
    using namespace BrinUtils;
    int32_t i = -7;
    const std::pair<const char*, int32_t> goodInts[] = {{"42", 42},
                                                        {" -17 ", -17},
                                                        {"+5", 5},
                                                        {"\t0\r\n", 0},
                                                        {"2147483647", 2147483647},
                                                        {"-2147483648", INT32_MIN}};
    // Surrounding white space and one sign are allowed, and both ends of the int32 range are valid
    // values.
    for (auto [text, v] : goodInts) {
        EXPECT_TRUE(TryParseInt32(text, i)) << text;
        EXPECT_EQ(i, v) << text;
    }
    // One past either limit is refused rather than clamped, as are inner spaces, fractions,
    // doubled signs and hex notation.
    for (const char* bad :
         {"", " ", "abc", "1.5", "2147483648", "-2147483649", "+-1", "1 2", "0x10"})
        EXPECT_FALSE(TryParseInt32(bad, i)) << bad;
    double d = 0;
    // Digits may be missing on one side of the point. 1e-400 is too small for a double and is read
    // as 0, whereas 1e999 in the list below is too large and fails.
    const std::pair<const char*, double> goodDoubles[] = {
        {"1.5", 1.5}, {"-2e3", -2000}, {".5", 0.5}, {"7.", 7}, {" +1E+2 ", 100}, {"1e-400", 0}};
    for (auto [text, v] : goodDoubles) {
        EXPECT_TRUE(TryParseDouble(text, d)) << text;
        EXPECT_EQ(d, v) << text;
    }
    for (const char* bad : {"", ".", "e5", "1e", "inf", "nan", "0x1p3", "1e999", "1,5", "--1"})
        EXPECT_FALSE(TryParseDouble(bad, d)) << bad;
    float f = 0;
    // 1e39 would fit a double but exceeds the float maximum of about 3.4e38, so the float reader
    // refuses it.
    EXPECT_FALSE(TryParseFloat("1e39", f));
    EXPECT_TRUE(TryParseFloat("9.6", f));
    EXPECT_EQ(f, 9.6f);
    bool b = false;
    // Case and surrounding spaces are ignored, but digits and other words are not accepted as
    // booleans.
    EXPECT_TRUE(TryParseBool(" TRUE ", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(TryParseBool("False", b));
    EXPECT_FALSE(b);
    EXPECT_FALSE(TryParseBool("1", b));
    EXPECT_FALSE(TryParseBool("yes", b));
}
