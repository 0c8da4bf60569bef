/*
 * Fixes the exact text that numbers, times and ranks are shown as, and the lower-level formatters
 * for fixed, grouped and exponent notation. Most tests are tables: each row gives the input and
 * the wanted text, and a loop feeds it to the function and prints the input on failure. Many rows
 * sit on rounding ties, because the styles differ: some round halves to the even digit, others
 * away from zero. Very large, infinite and NaN values have their own expected text.
 */
#include "core_utils/string_tool.h"

#include <gtest/gtest.h>

#include <limits>

#include "core_utils/number_text.h"

using BrinUtils::StringTool;

namespace {

struct KmbtCase {
    double value;
    const char* format;
    // Asks for a plus in front of positive values. In this table zero gets none, and negative
    // values keep their minus.
    bool sign;
    const char* text;
};

TEST(StringToolTest, FormatKMBTShortForms) {
    // Below 9999 the value is a plain whole number. From there it is divided by the unit, so 9999
    // is 9.999K and prints as 10K. The unit is chosen before rounding, which is why 999999 becomes
    // 1000K and not 1M. From about 1e15 exponent form takes over, and the largest double and
    // infinity print MAX. A value that rounds to zero loses its minus.
    const KmbtCase cases[] = {
        {9998.5, "F0", false, "9998"},  // below the K step: half to even
        {9998.6, "F0", false, "9999"},
        {9999, "F0", false, "10K"},
        {12345, "F0", false, "12K"},
        {12500, "F0", false, "13K"},  // 12.5 rounds away from zero in F0
        {999999, "F0", false, "1000K"},
        {1500000, "F0", false, "2M"},
        {2.5, "F0", false, "2"},
        {3.5, "F0", false, "4"},
        {-3, "F0", false, "-3"},
        {0, "F0", false, "0"},
        {-0.4, "F0", false, "0"},
        {1.234E+15, "F0", false, "1.2E15"},
        {-2000000, "F0", false, "-2M"},
        {5, "F0", true, "+5"},
        {0, "F0", true, "0"},
        {-5, "F0", true, "-5"},
        {12345, "F2", false, "12.35K"},  // 12.345 is a hair above the tie
        {12345, "F1", false, "12.3K"},
        {2.5e9, "F2", false, "2.50B"},
        {7.25e12, "F0", false, "7T"},
        {-12500, "F0", false, "-13K"},
        {1e100, "F0", false, "1.0E100"},
        {9.96e15, "F0", false, "1.0E16"},
        {std::numeric_limits<double>::max(), "F0", false, "MAX"},
        {-std::numeric_limits<double>::infinity(), "F0", false, "MAX"},
        {std::numeric_limits<double>::quiet_NaN(), "F0", false, "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringTool::FormatKMBT(c.value, c.format, c.sign), c.text)
            << c.value << " " << c.format;
    // 123456 / 1000 = 123.456, which two decimals round to 123.46.
    EXPECT_EQ(StringTool::FormatKMBT(123456), "123.46K");  // default format F2
}

struct FormatCase {
    // Held as a float, so a literal such as 1.005 is first rounded to the nearest float, and that
    // value decides on which side of a tie it falls.
    float value;
    StringTool::VALUE_TYPE type;
    bool sign;
    const char* text;
};

TEST(StringToolTest, FormatStyles) {
    using S = StringTool;
    // INTEGER, PERCENTAGE and THOUSAND_SEPARATOR round halves to even, so 12.5% gives 12% and
    // 13.5% gives 14%, while the FIXED styles round them away from zero. TIMER lets minutes pass
    // 59: 3723 = 62 * 60 + 3. KMBT_FIXED2 leaves -20000 unshortened. CUSTOMER and an unknown type
    // yield no digits, though CUSTOMER still shows the requested plus.
    const FormatCase cases[] = {
        {2.5f, S::INTEGER, false, "2"},
        {3.5f, S::INTEGER, false, "4"},
        {0, S::INTEGER, true, "+0"},
        {-1.5f, S::INTEGER, true, "-2"},
        {12345678, S::INTEGER, false, "1.234568E+07"},
        {1234567, S::INTEGER, false, "1234567"},
        {1.005f, S::FIXED_2, false, "1.00"},  // 1.00499999… as a float
        {0.125f, S::FIXED_2, false, "0.13"},  // an exact tie goes away from zero
        {-0.125f, S::FIXED_2, false, "-0.13"},
        {-0.001f, S::FIXED_2, false, "0.00"},
        {2.25f, S::FIXED_1, false, "2.3"},
        {3723, S::TIMER, false, "62:03"},
        {3723, S::TIMER_FULL, false, "1:02:03"},
        {0.125f, S::PERCENTAGE, false, "12%"},
        {0.135f, S::PERCENTAGE, false, "14%"},
        {-20000, S::KMBT_FIXED2, false, "-20000"},
        {20000, S::KMBT_FIXED2, false, "20.00K"},
        {9998.5f, S::KMBT_FIXED2, false, "9998"},
        {3e9f, S::KMBT_FIXED2, false, "3.00B"},
        {2e15f, S::KMBT_FIXED2, false, "2.0E15"},
        {std::numeric_limits<float>::max(), S::KMBT_FIXED2, false, "MAX"},
        {1234567.4f, S::THOUSAND_SEPARATOR, false, "1,234,567"},
        {-1234.5f, S::THOUSAND_SEPARATOR, false, "-1,234"},
        {999, S::THOUSAND_SEPARATOR, false, "999"},
        {5, S::CUSTOMER, false, ""},
        {5, S::CUSTOMER, true, "+"},
        {5, static_cast<S::VALUE_TYPE>(42), false, ""},
        {-1, S::FIXED_1, true, "-1.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringTool::Format(c.value, c.type, c.sign), c.text) << c.value << " " << c.type;
}

TEST(StringToolTest, ParseTimer) {
    // The full form shows hours without padding, and the short form pads minutes to two digits and
    // has no hours. Fractions of a second are cut off, so 9.9 shows 09. Negative times and NaN
    // show as zero.
    struct Case {
        float t;
        bool full;
        const char* text;
    } cases[] = {
        {3723, true, "1:02:03"}, {59, true, "0:00:59"},
        {3723, false, "62:03"},  {65, false, "01:05"},
        {540, false, "09:00"},   {0, false, "00:00"},
        {9.9f, true, "0:00:09"}, {36000, true, "10:00:00"},
        {-5, true, "0:00:00"},   {std::numeric_limits<float>::quiet_NaN(), false, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringTool::ParseTimer(c.t, c.full), c.text) << c.t;
    // No particular text is required for infinity, just that the call returns something.
    EXPECT_FALSE(StringTool::ParseTimer(std::numeric_limits<float>::infinity()).empty());
}

TEST(StringToolTest, RankSuffix) {
    const std::pair<int, const char*> cases[] = {{-3, "st"}, {0, "st"},  {1, "st"},  {2, "nd"},
                                                 {3, "rd"},  {4, "th"},  {11, "th"}, {12, "th"},
                                                 {13, "th"}, {21, "th"}, {22, "th"}};
    for (auto [rank, text] : cases) EXPECT_EQ(StringTool::GetRankStringSuffix(rank), text) << rank;
}

TEST(NumberTextTest, StandardFormats) {
    using namespace BrinUtils;
    // The exponent is written with a sign and at least three digits.
    EXPECT_EQ(FormatExponent(1.234e15, 1), "1.2E+015");
    // 9.96 rounds up to 10.0, so the mantissa is brought back to 1.0 and the exponent rises from
    // 20 to 21.
    EXPECT_EQ(FormatExponent(-9.96e20, 1), "-1.0E+021");
    EXPECT_EQ(FormatExponent(0, 1), "0.0E+000");
    EXPECT_EQ(FormatExponent(0.75, 0), "8E-001");  // exact tie, away from zero
    EXPECT_EQ(FormatGrouped(1234567.5, 0), "1,234,568");
    // Rounding happens before grouping, since the carry from 999,999.5 adds a digit and with it
    // another comma.
    EXPECT_EQ(FormatGrouped(-999999.5, 0), "-1,000,000");
    EXPECT_EQ(FormatGrouped(12.345, 2), "12.35");
    EXPECT_EQ(FormatFixed(0.5, 0), "1");
    EXPECT_EQ(FormatFixed(-0.5, 0), "-1");
    EXPECT_EQ(FormatFixed(2.675, 2), "2.67");  // the double lies below the tie
    // The carry runs through the point and lengthens the whole part.
    EXPECT_EQ(FormatFixed(999.995, 2), "1000.00");
    EXPECT_EQ(FormatFixed(1e20, 1), "100000000000000000000.0");
    // Floats are shown with at most seven significant digits. 12345685 is exactly representable
    // and lies halfway between two such texts.
    EXPECT_EQ(FormatFloat(12345685.0f), "1.234569E+07");  // exact tie, away from zero
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
    EXPECT_EQ(FormatFloat(1.0f / 3), "0.3333333");
    EXPECT_EQ(FormatFloat(0.0001f), "0.0001");
    // Plain notation ends between 0.0001 and this value. Here the exponent has at least two
    // digits, unlike in FormatExponent.
    EXPECT_EQ(FormatFloat(0.00001f), "1E-05");
    // Negative zero prints without its sign.
    EXPECT_EQ(FormatFloat(-0.0f), "0");
    EXPECT_EQ(FormatFloat(1e30f), "1E+30");
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    EXPECT_EQ(FormatDouble(1e21), "1E+21");
    // The format letter may be in either case, and the digit after it sets the number of decimals.
    EXPECT_EQ(FormatNumber(3.14159, "f3"), "3.142");
    EXPECT_EQ(FormatNumber(1234.5, "N1"), "1,234.5");
    // An unknown format falls back to the plain text of the number instead of failing.
    EXPECT_EQ(FormatNumber(1234.5, "bogus"), "1234.5");
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    // Values beyond int32 are held at its maximum and NaN becomes 0, as a direct cast of either
    // would be undefined in C++.
    EXPECT_EQ(RoundToInt32HalfEven(1e20), 2147483647);
    EXPECT_EQ(RoundToInt32HalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
