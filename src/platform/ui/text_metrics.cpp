/*
 * Measures text through the installed hook functions, or by a rough estimate where a hook is
 * unset. The hooks and their version live in file-wide state, so installing a new set affects each
 * later measurement.
 */
#include "platform/ui/text_metrics.h"

namespace reef {
namespace {
TextMetrics g_metrics;
uint32_t g_version = 1;
}  // namespace

void SetTextMetrics(const TextMetrics& m) {
    g_metrics = m;
    // Callers compare this number with the one they cached, so it moves even when the same
    // functions are installed again.
    ++g_version;
}

uint32_t TextMetricsVersion() { return g_version; }

// Needs i < s.size(). For E5 90 88 the lead byte gives length 3 and leaves 5; folding in 10 and 08
// gives 0x5408.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? c : (c & (0x7F >> len));
    for (int k = 1; k < len; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc >> 6) != 2) {
            // Only the lead byte is skipped, so a valid character right after a broken sequence is
            // still read.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

float EstimateLineWidth(std::string_view text, int fontSize, bool bold) {
    float em = 0;
    // At size 20, "A合" is 0.55 + 1 = 1.55 em, or 31 units, and 32.55 in bold.
    for (size_t i = 0; i < text.size();) em += NextCodePoint(text, i) < 0x80 ? 0.55f : 1.0f;
    return em * static_cast<float>(fontSize) * (bold ? 1.05f : 1.0f);
}

float MeasureLineWidth(std::string_view text, int fontSize, bool bold, int font) {
    if (g_metrics.lineWidth)
        return g_metrics.lineWidth(text, fontSize, bold, font, g_metrics.user);
    return EstimateLineWidth(text, fontSize, bold);
}

float MeasureLineHeight(int fontSize, bool bold, int font) {
    if (g_metrics.lineHeight) return g_metrics.lineHeight(fontSize, bold, font, g_metrics.user);
    return 1.2f * static_cast<float>(fontSize);
}

int FontFor(std::string_view name, std::string_view plain) {
    if (name.empty() || !g_metrics.fontFor) return 0;
    return g_metrics.fontFor(name, plain, g_metrics.user);
}

namespace {
// Words a line never splits: the interface's own game words and common pairs.
constexpr std::string_view kUnbreakableWords[] = {
    "合成", "金币", "红包", "提现", "图鉴", "神龙", "加速", "商店", "自动", "升级", "解锁",
    "奖励", "离线", "收益", "领取", "视频", "清理", "鱼塘", "协议", "隐私",
    "政策", "设置", "音乐", "音效", "震动", "现金", "获得", "一起", "更大", "等级", "翻倍",
};
}  // namespace

bool InsideUnbreakableWord(std::string_view text, size_t offset) {
    // Both ends of the text are free to break. In "合成" (six bytes) offset 3 is inside the word,
    // while offset 6 is its end and may break.
    if (offset == 0 || offset >= text.size()) return false;
    for (std::string_view w : kUnbreakableWords) {
        // A word spanning `offset` starts within w.size() bytes before it.
        const size_t from = offset > w.size() ? offset - w.size() : 0;
        for (size_t at = text.find(w, from); at != std::string_view::npos && at < offset; at = text.find(w, at + 1))
            if (at + w.size() > offset) return true;
    }
    return false;
}

}  // namespace reef
