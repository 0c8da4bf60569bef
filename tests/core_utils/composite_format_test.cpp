/*
 * Checks how CompositeFormat fills numbered items in a text from a list of string parameters. The
 * first test compares a table of valid texts, covering repeats, padding, number formats and
 * escaped braces, with their exact results; the second runs malformed ones, for which the optional
 * must come back empty.
 */
#include "core_utils/composite_format.h"

#include <gtest/gtest.h>

#include <vector>

using BrinUtils::CompositeFormat;

TEST(CompositeFormat, FillsIndexAlignmentAndNumericFormats) {
    struct Case {
        const char* text;
        std::vector<std::string> params;
        const char* expected;
    };
    // 2.25 with F1 must give 2.3: an exact half rounds away from zero, where printf's usual
    // half-to-even would print 2.2.
    const Case cases[] = {
        {"{0}+{1}={0}", {"1", "2"}, "1+2=1"},
        {"[{0,4}]", {"ab"}, "[  ab]"},
        {"[{0,-4}]", {"ab"}, "[ab  ]"},
        {"[{0,2}]", {"abcd"}, "[abcd]"},          // never cut
        {"[{0,3}]", {"鱼"}, "[  鱼]"},            // characters, not bytes
        {"{0:D2}", {"5"}, "05"},
        {"{0:D3}", {"-7"}, "-007"},
        {"{0:d2}", {"123"}, "123"},
        {"{0:D2}", {"2.5"}, "2.5"},              // D takes whole numbers only
        {"{0:F1}", {"2.25"}, "2.3"},
        {"{0:F0}", {"abc"}, "abc"},              // a text is inserted as it is
        {"{0:N0}", {"1234567.8"}, "1,234,568"},
        {"{0:N2}", {"-1234.5"}, "-1,234.50"},
        {"[{0,6:F1}]", {"3.14159"}, "[   3.1]"},
        {"[{0,-6:D2}]", {"4"}, "[04    ]"},
        {"{0:X}", {"255"}, "255"},               // formats other than D, F, N, E, G: as it is
        {"{{{0}}}", {"x"}, "{x}"},
        {"{ 0 , 3 }", {"a"}, "  a"},
        {"无参数", {"a"}, "无参数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto filled = CompositeFormat(c.text, c.params);
        ASSERT_TRUE(filled.has_value());
        EXPECT_EQ(*filled, c.expected);
    }
}

TEST(CompositeFormat, MalformedItemsOrMissingParametersGiveNothing) {
    const std::vector<std::string> one{"a"};
    // "{1}" is well formed but points past the single parameter, and a lone closing brace fails
    // just as an unclosed item does.
    for (const char* text : {"{1}", "{-1}", "{0", "0}", "{}", "{x}", "{0,}", "{0,a}", "{0:F1", "a}b"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CompositeFormat(text, one).has_value());
    }
}
