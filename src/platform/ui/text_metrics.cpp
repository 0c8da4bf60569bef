#include "platform/ui/text_metrics.h"

namespace reef {
namespace {
TextMetrics g_metrics;
uint32_t g_version = 1;
}  // namespace

void SetTextMetrics(const TextMetrics& m) {
    g_metrics = m;
    ++g_version;
}

uint32_t TextMetricsVersion() { return g_version; }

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
    for (size_t i = 0; i < text.size();) em += NextCodePoint(text, i) < 0x80 ? 0.55f : 1.0f;
    return em * static_cast<float>(fontSize) * (bold ? 1.05f : 1.0f);
}

float MeasureLineWidth(std::string_view text, int fontSize, bool bold) {
    if (g_metrics.lineWidth) return g_metrics.lineWidth(text, fontSize, bold, g_metrics.user);
    return EstimateLineWidth(text, fontSize, bold);
}

float MeasureLineHeight(int fontSize, bool bold) {
    if (g_metrics.lineHeight) return g_metrics.lineHeight(fontSize, bold, g_metrics.user);
    return 1.2f * static_cast<float>(fontSize);
}

}  // namespace reef
