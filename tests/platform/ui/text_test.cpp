/*
 * Checks the way of a label's text from its source to placed lines. ParseRichText splits the
 * source into plain text and style runs, and Typeset breaks that text into lines whose segments
 * point back into it by byte offset. Expected sizes come from the built-in estimate of glyph
 * widths, so the numbers can be worked out by hand without a font. One test swaps in its own
 * metrics and must put the estimate back, because the other sizes here depend on it.
 */
#include "platform/ui/text_label.h"
#include "platform/ui/text_metrics.h"
#include "ui_test_util.h"

namespace {
using namespace uitest;

// A run written as "text|style": style letters b, i, s<N>, c<RRGGBB> (none: plain).
std::string Describe(const std::string& plain, const std::vector<TextStyleRun>& runs) {
    std::string out;
    for (const auto& r : runs) {
        if (!out.empty()) out += " ";
        // Run offsets count bytes of the plain text, with the tags already removed. Spaces inside
        // a run are kept, so "bold " prints as "bold |b".
        out += plain.substr(r.begin, r.end - r.begin) + "|";
        if (r.bold) out += "b";
        if (r.italic) out += "i";
        if (r.size) out += "s" + std::to_string(r.size);
        // Alpha is not printed, so the #00ff0080 row shows c00FF00. Rounding after * 255 brings
        // back the byte that was written in the tag.
        if (r.hasColor) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "c%02X%02X%02X",
                          static_cast<int>(std::lround(r.color.r * 255)),
                          static_cast<int>(std::lround(r.color.g * 255)),
                          static_cast<int>(std::lround(r.color.b * 255)));
            out += hex;
        }
    }
    return out;
}

TEST(RichTextTest, TagTable) {
    struct Case {
        const char* source;
        const char* expected;
    };
    // A tag counts only with a valid value and a matching close; otherwise its characters stay in
    // the text. A good pair inside an unclosed tag still works. Closing an inner colour brings
    // back the outer one, so the c after the blue b is red again.
    const Case cases[] = {
        {"", ""},
        {"plain", "plain|"},
        {"a<color=#FF0000>red</color>b", "a| red|cFF0000 b|"},
        {"<color=#00ff0080>half</color>", "half|c00FF00"},
        {"<color=yellow>y</color><color=WHITE>w</color>", "y|cFFFF00 w|cFFFFFF"},
        {"<b>bold <i>both</i></b>", "bold |b both|bi"},
        {"<size=40>big</size>", "big|s40"},
        {"<color=#FF0000>a<color=#0000FF>b</color>c</color>", "a|cFF0000 b|c0000FF c|cFF0000"},
        // Malformed or unknown tags stay text.
        {"<color=#12>x</color>", "<color=#12>x</color>|"},
        {"<color=zzz>x</color>", "<color=zzz>x</color>|"},
        {"<u>x</u>", "<u>x</u>|"},
        {"<b>never closed", "<b>never closed|"},
        {"stray </b> close", "stray </b> close|"},
        {"<b>x</i>", "<b>x</i>|"},
        {"a < b > c", "a < b > c|"},
        {"<color=#FF0000>unclosed <b>bold</b>", "<color=#FF0000>unclosed | bold|b"},
        {"<size=abc>x</size>", "<size=abc>x</size>|"},
        {"<size=0>x</size>", "<size=0>x</size>|"},
        {"<<b>x</b>", "<| x|b"},
        {"<b>x</b=1>", "<b>x</b=1>|"},
        {"<", "<|"},
        {"</color>", "</color>|"},
        {"\xe9\x87\x91<color=#FFD700>\xe5\xb8\x81</color>", "\xe9\x87\x91| \xe5\xb8\x81|cFFD700"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::string plain;
        std::vector<TextStyleRun> runs;
        ParseRichText(c.source, plain, runs);
        std::string got = Describe(plain, runs);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(RichTextTest, NeverCrashesOnArbitraryBytes) {
    std::string s;
    // A fixed seed gives the same strings on each run, so a failure can be repeated.
    unsigned seed = 7;
    for (int round = 0; round < 300; ++round) {
        s.clear();
        for (int i = 0; i < 40; ++i) {
            seed = seed * 1103515245u + 12345u;
            const char alphabet[] = "<>/=#bicolorsize0F9 \xe4\xb8\x80";
            // The higher bits are used because the low bits of such a generator repeat quickly.
            // The - 1 leaves out the closing zero. Bytes of the Chinese character are picked one
            // at a time, so broken UTF-8 turns up too.
            s += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
        }
        std::string plain;
        std::vector<TextStyleRun> runs;
        ParseRichText(s, plain, runs);
        // The runs must cover the plain text without gaps, overlaps or empty runs: each begins
        // where the one before ended, and the last ends at the text's size. Empty text has no
        // runs, and pos stays 0.
        uint32_t pos = 0;
        for (auto& r : runs) {
            ASSERT_EQ(r.begin, pos);
            ASSERT_LT(r.begin, r.end);
            pos = r.end;
        }
        ASSERT_EQ(pos, plain.size());
    }
}

// Builds labels of a given size and reads their lines back as strings, so a test can compare
// wrapping without looking at segments.
class TextLabelTest : public UiFixture {
  protected:
    TextLabel* Label(Vec2 size, std::string_view text, int fontSize = 20) {
        Node* n = Box("label", nullptr, {0, 0}, size, false);
        auto* t = n->AddComponent<TextLabel>();
        t->SetFontSize(fontSize);
        t->SetText(text);
        return t;
    }
    std::vector<std::string> Lines(const TextLabel* t) {
        std::vector<std::string> out;
        const TextLayout& l = t->Typeset();
        for (const auto& line : l.lines) {
            std::string s;
            for (uint32_t i = 0; i < line.segmentCount; ++i) {
                // All lines share one segment array, and each line owns segmentCount entries from
                // firstSegment on. A line has several segments when its style changes; an empty
                // line gives an empty string.
                const auto& seg = l.segments[line.firstSegment + i];
                s += t->PlainText().substr(seg.begin, seg.end - seg.begin);
            }
            out.push_back(s);
        }
        return out;
    }
};

// With the estimate, an ASCII character at size 20 is 11 wide and a line 24 high.
TEST_F(TextLabelTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    // "hello world" is 11 characters, 121 wide; " again" would pass 130. The space at the break
    // belongs to neither line.
    auto* t = Label({130, 200}, "hello world again");
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"hello world", "again"}));
    // Each CJK character is 20 wide: six fit in 130.
    t->SetText(
        "\xe6\xb2\xa1\xe6\x9c\x89\xe8\xb6\xb3\xe5\xa4\x9f\xe7\x9a\x84\xe7\xa9\xba\xe4\xbd\x8d\xef"
        "\xbc\x8c");
    auto lines = Lines(t);
    ASSERT_EQ(lines.size(), 2u);
    // Six characters of three bytes each, since size() counts bytes.
    EXPECT_EQ(lines[0].size(), 6u * 3u);
    // A word longer than the line is cut where it overflows.
    t->SetText("abcdefghijklmnop");
    // Eleven letters take 121 and a twelfth would make 132.
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"abcdefghijk", "lmnop"}));
    t->SetText("one\n\ntwo");
    // Two line breaks in a row keep the empty line between them.
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"one", "", "two"}));
    t->SetHorizontalMode(HorizontalOverflow::Overflow);
    t->SetText("hello world again");
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"hello world again"}));
}

TEST_F(TextLabelTest, PunctuationNeverStartsOrEndsALineAlone) {
    // Six CJK glyphs fit in 130: a closing mark that would start line two pulls the glyph
    // before it along; an opening mark that would end line one moves down with its word.
    auto* t = Label({130, 200}, "没有足够的空，请先清理");
    // The comma is the seventh glyph and would open line two, so the sixth glyph goes down with
    // it. Line one keeps five glyphs, though six would fit.
    auto lines = Lines(t);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "没有足够的");
    EXPECT_EQ(lines[1], "空，请先清理");
    t->SetText("开始游戏前，《用户协议》");
    lines = Lines(t);
    ASSERT_EQ(lines.size(), 2u);
    // Here the comma is the sixth glyph and still fits, at 120, so the break falls right before
    // the opening mark.
    EXPECT_EQ(lines[0], "开始游戏前，");
    EXPECT_EQ(lines[1], "《用户协议》");
}

TEST_F(TextLabelTest, ChineseWordsStayWholeWhenALineWraps) {
    // Size 20: each CJK glyph is 20 wide. Each case would split its word with a plain
    // break between any two glyphs; the word moves down whole instead.
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // In the 70 wide case the first three glyphs take 60 and the 8, 11 wide, would make 71. On
    // line two 8次获 is 51 and would fit, but 得 brings it to 71, so 获得 moves down as a whole.
    const Case cases[] = {
        // The bubble's tip at its real proportions: 13 glyphs fit, the 13th begins 合成.
        {"把两条一样的鱼叠在一起，合成更大的鱼！", 270, {"把两条一样的鱼叠在一起，", "合成更大的鱼！"}},
        {"再合成8次获得红包", 70, {"再合成", "8次", "获得", "红包"}},
        {"领取金币", 70, {"领取", "金币"}},
        // A word wider than the line is still cut where it overflows.
        {"合成", 30, {"合", "成"}},
        // Words that happen to touch are each kept, and text without them breaks as before.
        {"提现红包", 70, {"提现", "红包"}},
        {"一二三四五", 50, {"一二", "三四", "五"}},
    };
    // The box is 400 high, room for 16 lines, so no line is lost to truncation.
    for (const Case& c : cases) {
        auto* t = Label({c.width, 400}, c.text);
        EXPECT_EQ(Lines(t), c.lines) << c.text;
    }
}

TEST(TextMetricsTest, UnbreakableWordsCoverOnlyTheirInside) {
    const std::string_view s = "再合成8次";  // 再 0-3, 合 3-6, 成 6-9, 8 at 9
    struct Case {
        size_t offset;
        bool inside;
    };
    // Offset 6 lies between the two glyphs of 合成 and is the one place where a break is forbidden.
    // Its edges at 3 and 9 may break, and an offset past the end is simply not inside.
    for (Case c : {Case{0, false}, Case{3, false}, Case{6, true}, Case{9, false}, Case{99, false}})
        EXPECT_EQ(InsideUnbreakableWord(s, c.offset), c.inside) << c.offset;
}

TEST_F(TextLabelTest, AlignmentPlacesLinesInTheRectangle) {
    auto* t = Label({200, 100}, "abcd");  // 44 wide, 24 high; rectangle -100…100, -50…50
    struct Case {
        TextAnchor a;
        float x, top;
    };
    // y grows upwards and top is the upper edge of the line. Right-aligned text starts at 100 - 44
    // = 56, a middle line has its top at 24 / 2 = 12, and a bottom line at -50 + 24 = -26.
    const Case cases[] = {
        {TextAnchor::UpperLeft, -100, 50}, {TextAnchor::UpperCenter, -22, 50},
        {TextAnchor::UpperRight, 56, 50},  {TextAnchor::MiddleCenter, -22, 12},
        {TextAnchor::LowerRight, 56, -26}, {TextAnchor::LowerLeft, -100, -26},
    };
    for (const Case& c : cases) {
        t->SetAlignment(c.a);
        const TextLayout& l = t->Typeset();
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_NEAR(l.lines[0].x, c.x, 1e-3f);
        EXPECT_NEAR(l.lines[0].top, c.top, 1e-3f);
        EXPECT_NEAR(l.segments[0].x, c.x, 1e-3f);
    }
}

TEST_F(TextLabelTest, TruncateDropsLinesThatDoNotFitAndLineSpacingCounts) {
    auto* t = Label({200, 50}, "a\nb\nc");
    // Two lines take 48 of the 50; a third would need 72.
    EXPECT_EQ(Lines(t).size(), 2u);
    t->SetLineSpacing(2);
    EXPECT_EQ(Lines(t).size(), 1u);
    EXPECT_NEAR(t->Typeset().lineHeight, 48, 1e-3f);
    t->SetVerticalMode(VerticalOverflow::Overflow);
    EXPECT_EQ(Lines(t).size(), 3u);
}

TEST_F(TextLabelTest, BestFitPicksTheLargestSizeThatFits) {
    auto* t = Label(
        {110, 30}, "0123456789");  // 10 characters: fits while 5.5 × size ≤ 110 and 1.2 × size ≤ 30
    t->SetBestFit(true);
    t->SetBestFitSizes(8, 60);
    // At size 20 the text is exactly 110 wide, and 21 would need 115.5.
    EXPECT_EQ(t->Typeset().fontSize, 20);
    // Only the rectangle changes here, not the text, so Typeset must notice the new size by
    // itself.
    RectLayout::Of(t->GetNode())->SetSizeDelta({1000, 30});
    // 25 * 1.2 = 30 fills the height exactly, so a size that just fits is accepted.
    EXPECT_EQ(t->Typeset().fontSize, 25);  // now the height limits
    RectLayout::Of(t->GetNode())->SetSizeDelta({1, 1});
    EXPECT_EQ(t->Typeset().fontSize, 8);  // nothing fits: the minimum
}

// Overflow is what the player would see spill: a wide word, lines below the box (shown or
// truncated), never the gap under a last line that is as tall as its font.
TEST_F(TextLabelTest, OverflowMeasuresTheTextPastItsRectangle) {
    struct Case {
        const char* name;
        Vec2 box;
        const char* text;
        bool noWrap, overflowDown, bestFit;
        Vec2 expected;  // ASCII at size 20: 11 wide, lines 24 apart, glyphs 20 tall
    };
    // The height used is 24 for each line but the last, plus 20 for the last. "abcdef" in 33
    // breaks into two lines, 44 high, which is 20 more than the box. Without wrapping, 11
    // characters are 121 wide and pass 55 by 66. Best fit goes down to size 13, where the 17
    // characters take about 121.6 of 130.
    const Case cases[] = {
        {"fits", {200, 24}, "hello", false, false, false, {0, 0}},
        {"one line as tall as its font", {200, 20}, "hello", false, false, false, {0, 0}},
        {"a line taller than the box", {200, 10}, "hello", false, false, false, {0, 10}},
        {"a word wider than the box breaks below it", {33, 24}, "abcdef", false, false, false, {0, 20}},
        {"no wrap: the line runs on", {55, 100}, "hello world", true, false, false, {66, 0}},
        {"truncated lines count", {130, 24}, "hello world again", false, false, false, {0, 20}},
        {"lines hanging below count", {130, 24}, "hello world again", false, true, false, {0, 20}},
        {"best fit shrinks into the box", {130, 24}, "hello world again", true, false, true, {0, 0}},
        {"empty", {10, 10}, "", false, false, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* t = Label(c.box, c.text);
        if (c.noWrap) t->SetHorizontalMode(HorizontalOverflow::Overflow);
        if (c.overflowDown) t->SetVerticalMode(VerticalOverflow::Overflow);
        if (c.bestFit) {
            t->SetBestFit(true);
            t->SetBestFitSizes(8, 20);
        }
        EXPECT_NEAR(t->Overflow().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(t->Overflow().y, c.expected.y, 1e-3f);
    }
}

TEST_F(TextLabelTest, RunsKeepTheirColoursAndTheHookMeasures) {
    auto* t = Label({500, 100}, "<color=#FF0000>10</color>/39");
    t->SetColor({1, 1, 1, 0.5f});
    ASSERT_EQ(t->Runs().size(), 2u);
    EXPECT_EQ(t->PlainText(), "10/39");
    // The run takes its red from the tag and its half alpha from the label, so fading the label
    // fades coloured words too.
    Color c = t->RunColor(t->Runs()[0]);
    EXPECT_EQ(c.r, 1);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.a, 0.5f);
    EXPECT_EQ(t->RunColor(t->Runs()[1]), t->GetColor());
    const TextLayout& l = t->Typeset();
    ASSERT_EQ(l.segments.size(), 2u);
    // The second segment starts after "10", two characters of 11.
    EXPECT_NEAR(l.segments[1].x - l.segments[0].x, 22, 1e-3f);

    TextMetrics m;
    // This hook makes each byte as wide as the font size, so "10" measures 40 and the whole
    // "10/39" 100, clearly unlike the estimate's 22 and 55.
    m.lineWidth = [](std::string_view s, int size, bool, int, void*) {
        return static_cast<float>(s.size() * size);
    };
    m.lineHeight = [](int size, bool, int, void*) { return static_cast<float>(size); };
    SetTextMetrics(m);
    // The label itself has not changed, yet Typeset must lay the text out again with the new
    // metrics.
    EXPECT_NEAR(t->Typeset().segments[1].x - t->Typeset().segments[0].x, 40, 1e-3f);
    EXPECT_NEAR(t->PreferredSize().x, 100, 1e-3f);
    // Empty metrics bring the estimate back. The hook is not tied to this label, so leaving it set
    // would change the sizes other tests expect.
    SetTextMetrics({});
    EXPECT_NEAR(t->PreferredSize().x, 55, 1e-3f);
    // With rich text off the tags are ordinary characters and appear in the plain text.
    t->SetRichText(false);
    EXPECT_EQ(t->PlainText(), "<color=#FF0000>10</color>/39");
}

TEST(TextMetricsTest, InvalidUtf8ReadsAsReplacementCharacters) {
    std::string s = "a\xff\xe4\xb8";
    size_t i = 0;
    std::vector<uint32_t> cps;
    while (i < s.size()) cps.push_back(NextCodePoint(s, i));
    // Each bad byte gives its own U+FFFD: 0xFF can never start a character, and the last two bytes
    // begin a three-byte one that is cut short. Moving on by one byte each time also makes sure
    // the loop ends.
    EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xFFFD, 0xFFFD, 0xFFFD}));
}

}  // namespace
