/*
 * Turns a label's text into placed lines, on demand and cached. Text is parsed into plain bytes
 * and style runs, TypesetText measures these into glyphs and breaks them into lines from x = 0,
 * and Place shifts the lines into the rectangle. Setters only bump version_; the const getters
 * compare it, and the metrics version, with the values stored beside each cache and rebuild on a
 * mismatch. LayoutAt reads plain_ and runs_ as they are, so Parse must run before it.
 */
#include "platform/ui/text_label.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text_metrics.h"

namespace reef {
namespace {

// Lines may break before and after these (CJK and full-width forms).
bool IsCjk(uint32_t cp) { return cp >= 0x2E80 && cp <= 0xFFEF; }

// Punctuation that must not start a line (closing marks) or end one (opening marks).
bool NoBreakBefore(uint32_t cp) {
    // The array includes the literal's terminating zero, which the loop skips.
    static constexpr char32_t kClosing[] = U"，。、；：！？）》」』】〕〉…—～％,.;:!?)]}'\"";
    for (char32_t c : kClosing)
        if (c && c == cp) return true;
    return false;
}
bool NoBreakAfter(uint32_t cp) {
    // Skipping the terminating zero matters here: the first glyph is tested with a previous code
    // point of 0, which would otherwise match.
    static constexpr char32_t kOpening[] = U"（《「『【〔〈“‘([{";
    for (char32_t c : kOpening)
        if (c && c == cp) return true;
    return false;
}

}  // namespace

void TextLabel::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    ++version_;
}

void TextLabel::SetRichText(bool on) { Change(richText_, on); }

// The range can't be empty or inverted: (20, 5) becomes 20…20, so the best-fit search has at least
// one size to try.
void TextLabel::SetBestFitSizes(int minSize, int maxSize) {
    minSize = std::max(1, minSize);
    Change(minSize_, minSize);
    Change(maxSize_, std::max(minSize, maxSize));
}

void ParseText(std::string_view text, bool richText, std::string& plain,
               std::vector<TextStyleRun>& runs) {
    if (richText) {
        ParseRichText(text, plain, runs);
        return;
    }
    plain.assign(text);
    runs.clear();
    if (!plain.empty()) {
        TextStyleRun whole;
        whole.end = static_cast<uint32_t>(plain.size());
        runs.push_back(whole);
    }
}

void TextLabel::Parse() const {
    if (parsedVersion_ == version_) return;
    parsedVersion_ = version_;
    ParseText(text_, richText_, plain_, runs_);
}

const std::string& TextLabel::PlainText() const {
    Parse();
    return plain_;
}

const std::vector<TextStyleRun>& TextLabel::Runs() const {
    Parse();
    return runs_;
}

// The two alphas multiply: a tag colour at 0.5 in a label at 0.5 draws at 0.25, so fading the
// label fades its tagged runs too.
Color TextLabel::RunColor(const TextStyleRun& r) const {
    return r.hasColor ? r.color.WithAlpha(r.color.a * color_.a) : color_;
}

void TypesetText(std::string_view plain, const std::vector<TextStyleRun>& runs, int size,
                 int font, bool bold, float lineSpacing, float wrap,
                 std::vector<TextGlyph>& glyphs, TextLayout& out) {
    // Glyphs with their widths and break chances.
    glyphs.clear();
    // Carried across runs, so a style change inside a word doesn't create a break chance.
    uint32_t prevCp = 0;
    uint8_t prevKind = 2;
    for (uint32_t ri = 0; ri < runs.size(); ++ri) {
        const TextStyleRun& run = runs[ri];
        const int runSize = run.size > 0 ? run.size : size;
        // A glyph's width is what it adds to the text measured from the run's (or the line's)
        // start: the sum of a line's glyphs then matches the drawn line, kerning and the
        // fractional advances of Latin letters included.
        size_t from = run.begin;
        float before = 0;
        for (size_t i = run.begin; i < run.end;) {
            size_t b = i;
            // Cutting at run.end keeps a truncated character from reading into the next run;
            // starting at 0 keeps i an offset into the whole text.
            uint32_t cp = NextCodePoint(plain.substr(0, run.end), i);
            uint8_t kind = cp == '\n' ? 2 : (cp == ' ' || cp == '\t') ? 1 : 0;
            float w = 0;
            if (kind == 2) {
                from = i;
                before = 0;
            } else {
                // If "A" measures 10 and "AV" 18, the V gets 8, whatever it would measure alone.
                const float upTo = MeasureLineWidth(plain.substr(from, i - from), runSize,
                                                    bold || run.bold, font);
                w = upTo - before;
                before = upTo;
            }
            // A break needs a space before the glyph or a CJK character on either side;
            // punctuation and known words can then veto it.
            bool brk = (prevKind == 1 || IsCjk(cp) || IsCjk(prevCp)) && !NoBreakBefore(cp) &&
                       !NoBreakAfter(prevCp) &&
                       !(IsCjk(cp) && IsCjk(prevCp) && InsideUnbreakableWord(plain, b));
            glyphs.push_back(
                {static_cast<uint32_t>(b), static_cast<uint32_t>(i), ri, w, kind, brk});
            prevCp = cp;
            prevKind = kind;
        }
    }
    out.fontSize = size;
    out.font = font;
    out.lineHeight = MeasureLineHeight(size, bold, font) * lineSpacing;
    out.segments.clear();
    out.lines.clear();
    out.size = {};

    // Emits glyphs [a, b) as one line, joining neighbours of the same run into one segment. The
    // segmentCount test stops a line from extending the last segment of the line above.
    auto finish = [&](size_t a, size_t b) {
        size_t end = b;
        while (end > a && glyphs[end - 1].kind == 1) --end;  // trailing spaces take no room
        TextLine line;
        line.firstSegment = static_cast<uint32_t>(out.segments.size());
        float x = 0;
        for (size_t i = a; i < end; ++i) {
            const TextGlyph& g = glyphs[i];
            if (g.kind == 2) continue;
            if (line.segmentCount > 0 && out.segments.back().run == g.run &&
                out.segments.back().end == g.begin) {
                out.segments.back().end = g.end;
                out.segments.back().width += g.width;
            } else {
                out.segments.push_back({g.begin, g.end, x, g.width, g.run});
                ++line.segmentCount;
            }
            x += g.width;
        }
        line.width = x;
        out.size.x = std::max(out.size.x, x);
        out.lines.push_back(line);
    };

    size_t n = glyphs.size(), lineStart = 0, lastBreak = 0;
    float width = 0;
    for (size_t i = 0; i < n; ++i) {
        const TextGlyph& g = glyphs[i];
        if (g.kind == 2) {
            finish(lineStart, i);
            lineStart = i + 1;
            lastBreak = lineStart;
            width = 0;
            continue;
        }
        // With wrap 50, "ab cd" with letters of 20 and a space of 5 reaches 45 before c; c would
        // make 65, so the line ends at the break before c and "ab" is 40 wide. Spaces never
        // trigger a wrap, and i > lineStart gives a glyph wider than the wrap its own line instead
        // of looping forever.
        if (g.breakBefore && i > lineStart) lastBreak = i;
        // (a hundredth of a unit of slack: measured widths carry float noise)
        if (wrap >= 0 && g.kind == 0 && i > lineStart && width + g.width > wrap + 0.01f) {
            // A word with no break chance on this line is split at the glyph that didn't fit.
            size_t brk = lastBreak > lineStart ? lastBreak : i;
            finish(lineStart, brk);
            while (brk < n && glyphs[brk].kind == 1) ++brk;  // a wrapped line starts at a word
            lineStart = lastBreak = brk;
            width = 0;
            i = brk - 1;  // rescan from the break
            continue;
        }
        width += g.width;
    }
    // A final line break opens one more, empty line: "a\n" has two lines.
    if (lineStart < n || n == 0 || glyphs[n - 1].kind == 2) finish(lineStart, n);
    if (plain.empty()) out.lines.clear();
    out.size.y = static_cast<float>(out.lines.size()) * out.lineHeight;
}

void TextLabel::LayoutAt(int size, float wrap, TextLayout& out) const {
    TypesetText(plain_, runs_, size, FontFor(fontName_, plain_), Bold(), lineSpacing_, wrap,
                glyphs_, out);
}

void TextLabel::Place(const Rect& r, TextLayout& out) const {
    const int a = static_cast<int>(alignment_);
    // The anchors are numbered row by row, three to a row: MiddleRight is 5, giving hf = 1 and vf
    // = 0.5.
    const float hf = (a % 3) * 0.5f, vf = (a / 3) * 0.5f;
    if (vOverflow_ == VerticalOverflow::Truncate && out.lineHeight > 0) {
        // Only whole lines stay: a height of 70 with lines of 30 shows two. out.size keeps the
        // full extent, which Overflow() relies on.
        size_t fit = static_cast<size_t>(std::floor((r.height + 0.01f) / out.lineHeight));
        if (out.lines.size() > fit) out.lines.resize(fit);
    }
    const float total = static_cast<float>(out.lines.size()) * out.lineHeight;
    // With y up, 60 of text centred in a height of 100 starts at 80; text taller than the box
    // spills equally past both edges.
    const float top = r.y + r.height - (r.height - total) * vf;
    for (size_t i = 0; i < out.lines.size(); ++i) {
        TextLine& line = out.lines[i];
        line.x = r.x + (r.width - line.width) * hf;
        line.top = top - static_cast<float>(i) * out.lineHeight;
        for (uint32_t s = 0; s < line.segmentCount; ++s)
            out.segments[line.firstSegment + s].x += line.x;
    }
}

const TextLayout& TextLabel::Typeset() const {
    const RectLayout* rl = Layout();
    Rect r = rl ? rl->LocalRect() : Rect{};
    if (layoutVersion_ == version_ && layoutMetrics_ == TextMetricsVersion() && layoutRect_ == r)
        return layout_;
    Parse();
    const float wrap = hOverflow_ == HorizontalOverflow::Wrap ? r.width : -1.0f;
    int size = fontSize_;
    if (bestFit_) {
        auto fits = [&](int s) {
            LayoutAt(s, wrap, layout_);
            return layout_.size.y <= r.height + 0.01f && layout_.size.x <= r.width + 0.01f;
        };
        int lo = minSize_, hi = maxSize_;
        size = minSize_;
        // Binary search, assuming that a size fits whenever a larger one does: 10…40 tries 25,
        // then 33 if that fits. If nothing fits, minSize_ is used.
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            if (fits(mid)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    // Needed even after the search, whose last probe may have left a size that didn't fit in
    // layout_. It also resets the segment positions, to which Place adds.
    LayoutAt(size, wrap, layout_);
    Place(r, layout_);
    layoutVersion_ = version_;
    layoutMetrics_ = TextMetricsVersion();
    layoutRect_ = r;
    return layout_;
}

Vec2 TextLabel::PreferredSize() const {
    if (preferredVersion_ != version_ || preferredMetrics_ != TextMetricsVersion()) {
        Parse();
        // Uses scratch_ so that the layout handed out by Typeset() stays intact.
        LayoutAt(fontSize_, -1.0f, scratch_);
        preferred_ = scratch_.size;
        preferredVersion_ = version_;
        preferredMetrics_ = TextMetricsVersion();
    }
    return preferred_;
}

Vec2 TextLabel::Overflow() const {
    const TextLayout& t = Typeset();
    const Vec2 box = layoutRect_.Size();
    // The last line needs its glyphs' size, not the whole advance to a next line: a one-line
    // label as tall as its font fits, though its line height (the font's ascent, descent and
    // gap) is taller.
    float height = 0;
    if (t.lineHeight > 0 && t.size.y > 0) {
        // The count comes from the full height, since t.lines may be truncated. Three lines of 36
        // at size 30 need 2 × 36 + 30 = 102.
        const float lines = std::round(t.size.y / t.lineHeight);
        height = (lines - 1) * t.lineHeight + static_cast<float>(t.fontSize);
    }
    // Half a unit of slack: the typesetter's widths are sums of rounded advances.
    auto past = [](float have, float need) { return need > have + 0.5f ? need - have : 0.0f; };
    return {past(box.x, t.size.x), past(box.y, height)};
}

}  // namespace reef
