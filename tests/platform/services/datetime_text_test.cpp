/*
 * Checks the conversion between DateTime values and text in both directions, plus the reading of
 * the local clock. The writer has one general form and a pattern form, while the parser accepts
 * several spellings but refuses anything that is not a complete, real date. A randomised test ties
 * the two together by parsing what the general form wrote.
 */
#include "platform/services/datetime_text.h"

#include <gtest/gtest.h>

#include <ctime>
#include <random>

namespace reef {
namespace {

// Month, day and hour are written without padding, minutes and seconds with two digits and the
// year with four, so year 12 becomes 0012. Milliseconds are dropped, not rounded: 999 ms leaves
// the second at 00.
TEST(DateTimeText, WritesTheGeneralForm) {
    EXPECT_EQ(FormatDateTime({2021, 9, 5, 20, 38, 16}), "2021/9/5 20:38:16");
    EXPECT_EQ(FormatDateTime({2021, 12, 25, 8, 5, 9}), "2021/12/25 8:05:09");
    EXPECT_EQ(FormatDateTime({2022, 1, 1, 0, 0, 0, 999}), "2022/1/1 0:00:00");
    EXPECT_EQ(FormatDateTime({12, 3, 4, 5, 6, 7}), "0012/3/4 5:06:07");
}

// A single letter writes the plain number and a repeated one pads to its length: month 3 is 3 for
// M and 03 for MM, and 45 ms is 045 for fff. Upper-case M is the month and lower-case m the
// minute. Characters outside the pattern letters are copied through, including multi-byte text.
TEST(DateTimeText, FormatsPatterns) {
    const DateTime t{2021, 3, 5, 8, 7, 6, 45};
    EXPECT_EQ(FormatDateTime(t, "yyyy.MM.dd"), "2021.03.05");
    EXPECT_EQ(FormatDateTime(t, "yyyy-MM-dd HH:mm:ss.fff"), "2021-03-05 08:07:06.045");
    EXPECT_EQ(FormatDateTime(t, "d/M H:m:s"), "5/3 8:7:6");
    EXPECT_EQ(FormatDateTime(t, "活动时间：yyyy.MM.dd"), "活动时间：2021.03.05");
}

// Slash, dash and dot all separate dates, blanks around parts are allowed, and seconds or the
// whole time may be absent and then read as zero. A fraction is a decimal part of a second cut to
// milliseconds: .5 gives 500 and .123456 gives 123.
TEST(DateTimeText, ReadsAcceptedForms) {
    struct Case {
        const char* text;
        DateTime want;
    };
    const Case cases[] = {
        {"2021/9/5 20:38:16", {2021, 9, 5, 20, 38, 16}},
        {"2021 / 9 / 5 20:38:16", {2021, 9, 5, 20, 38, 16}},
        {"2021/12/25 8:05:09", {2021, 12, 25, 8, 5, 9}},
        {"2021-09-05 20:38:16", {2021, 9, 5, 20, 38, 16}},
        {"2021.09.05 20:38:16", {2021, 9, 5, 20, 38, 16}},
        {"2021-09-05T20:38:16", {2021, 9, 5, 20, 38, 16}},
        {"2021-09-05 T 20:38:16", {2021, 9, 5, 20, 38, 16}},
        {"2021/9/5 20:38", {2021, 9, 5, 20, 38, 0}},
        {"2021/9/5 20 : 38 : 16", {2021, 9, 5, 20, 38, 16}},
        {"  2021/9/5\t20:38:16  ", {2021, 9, 5, 20, 38, 16}},
        {"2021/9/5 20:38:16\r\n", {2021, 9, 5, 20, 38, 16}},
        {"2021/9/5 20:38:16.5", {2021, 9, 5, 20, 38, 16, 500}},
        {"2021/9/5 20:38:16.123456", {2021, 9, 5, 20, 38, 16, 123}},
        {"2021/9/5", {2021, 9, 5, 0, 0, 0}},
        {"2024/2/29 23:59:59", {2024, 2, 29, 23, 59, 59}},
        {"0001/1/1 0:00:00", {1, 1, 1, 0, 0, 0}},
        {"9999/12/31 23:59:59", {9999, 12, 31, 23, 59, 59}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = ParseDateTime(c.text);
        // An assertion rather than an expectation, because the next line dereferences the result.
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.want);
    }
}

// The refusals include days that do not exist in that year, hour 24, second 60, year 0, years
// without exactly four digits, mixed date separators, a three-digit month, full-width digits, an
// unfinished time and anything left over after the time.
TEST(DateTimeText, RejectsInvalidDatesAndGarbage) {
    for (const char* text : {"",
                             "   ",
                             "garbage",
                             "2021/2/30 10:00:00",
                             "2023/2/29 10:00:00",
                             "2021/13/1 0:00",
                             "2021/0/1 0:00",
                             "2021/9/0 0:00",
                             "2021/9/5 25:00:00",
                             "2021/9/5 24:00:00",
                             "2021/9/5 20:60:00",
                             "2021/9/5 20:38:60",
                             "0000/1/1 0:00",
                             "21/9/5 20:38:16",
                             "20210/9/5 20:38:16",
                             "2021/9-5 20:38:16",
                             "2021/009/5 20:38",
                             "2021/9/5 20:38:16 PM",
                             "2021/9/5 20:38:16Z",
                             "2021/9/520:38:16",
                             "2021/9/5 20",
                             "2021/9/5 20:",
                             "2021/9/5 20:38:",
                             "2021/9/5 20:38:16.",
                             "2021/9/5 -1:00",
                             "2021/９/5 1:00",
                             "2021/9/5 20:38:16 extra",
                             "2021/9/5 20::38"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseDateTime(text));
    }
}

TEST(DateTimeText, EveryWrittenTextReadsBackAsTheSameSecond) {
    // The fixed seed keeps the generated sequence the same from run to run with the same library,
    // so a failure can be repeated.
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> year(1, 9999), month(1, 12), hour(0, 23), minsec(0, 59),
        ms(0, 999);
    for (int i = 0; i < 20000; ++i) {
        // Braced initialisation evaluates its elements from left to right, so the draws from the
        // generator have a defined order.
        DateTime t{year(rng), month(rng), 1, hour(rng), minsec(rng), minsec(rng), ms(rng)};
        // The day is drawn last because its upper limit depends on the year and month already
        // chosen, for example 29 for February 2024.
        t.day = std::uniform_int_distribution<int>(1, DaysInMonth(t.year, t.month))(rng);
        auto back = ParseDateTime(FormatDateTime(t));
        ASSERT_TRUE(back) << FormatDateTime(t);
        // The general form carries no milliseconds, so they are cleared before comparing with the
        // parsed value.
        t.millisecond = 0;
        ASSERT_EQ(*back, t) << FormatDateTime(t);
    }
}

// Brackets the reading between two calls of the C clock instead of expecting equality, since a
// second may pass in between.
TEST(DateTimeText, SystemLocalNowMatchesTheCLibraryClock) {
    std::time_t before = std::time(nullptr);
    DateTime now = SystemLocalNow();
    std::time_t after = std::time(nullptr);
    ASSERT_TRUE(now.IsValid());
    auto asTm = [](std::time_t s) {
        std::tm tm{};
        localtime_r(&s, &tm);
        // The C structure counts years from 1900 and months from 0.
        return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                        tm.tm_hour,        tm.tm_min,     tm.tm_sec};
    };
    DateTime whole = now;
    // The C clock has whole seconds only. Without this, a reading of 5.3 s would compare as later
    // than an end time of 5 s and fail.
    whole.millisecond = 0;
    EXPECT_LE(asTm(before), whole);
    EXPECT_LE(whole, asTm(after));
}

}  // namespace
}  // namespace reef
