#include "platform/render/ttf_metrics.h"

#include <SDL_ttf.h>

#include <string>

#include "platform/render/text_raster.h"
#include "platform/ui/text_metrics.h"

namespace reef {

namespace {

float LineWidth(std::string_view text, int fontSize, bool bold, void* user) {
    TTF_Font* f = static_cast<FontSet*>(user)->Get(fontSize, bold, false);
    if (!f) return EstimateLineWidth(text, fontSize, bold);
    static std::string buffer;  // SDL_ttf wants a terminated string; reused between calls
    buffer.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, buffer.c_str(), &w, &h) != 0)
        return EstimateLineWidth(text, fontSize, bold);
    return static_cast<float>(w);
}

float LineHeight(int fontSize, bool bold, void* user) {
    TTF_Font* f = static_cast<FontSet*>(user)->Get(fontSize, bold, false);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : fontSize * 1.2f;
}

}  // namespace

void InstallTextMetrics(FontSet& fonts) { SetTextMetrics({LineWidth, LineHeight, &fonts}); }

void ClearTextMetrics() { SetTextMetrics({}); }

}  // namespace reef
