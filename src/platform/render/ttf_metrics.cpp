/*
 * Passes the UI's text measuring on to a FontSet, which travels as the untyped user pointer. When
 * a font cannot be opened or measured, an estimate takes its place, so layout still gets a number.
 */
#include "platform/render/ttf_metrics.h"

#include <SDL_ttf.h>

#include <string>

#include "platform/render/text_raster.h"
#include "platform/ui/text_metrics.h"

namespace reef {

namespace {

float LineWidth(std::string_view text, int fontSize, bool bold, int font, void* user) {
    TTF_Font* f = static_cast<FontSet*>(user)->Get(fontSize, bold, false, font);
    if (!f) return EstimateLineWidth(text, fontSize, bold);
    // The shared buffer means calls must not overlap on two threads.
    static std::string buffer;  // SDL_ttf wants a terminated string; reused between calls
    buffer.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, buffer.c_str(), &w, &h) != 0)
        return EstimateLineWidth(text, fontSize, bold);
    return static_cast<float>(w);
}

float LineHeight(int fontSize, bool bold, int font, void* user) {
    TTF_Font* f = static_cast<FontSet*>(user)->Get(fontSize, bold, false, font);
    // Without a font, size 20 gives a line height of 24.
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : fontSize * 1.2f;
}

int FontFor(std::string_view name, std::string_view plain, void* user) {
    return static_cast<FontSet*>(user)->FontFor(name, plain);
}

}  // namespace

void InstallTextMetrics(FontSet& fonts) {
    SetTextMetrics({LineWidth, LineHeight, FontFor, &fonts});
}

void ClearTextMetrics() { SetTextMetrics({}); }

}  // namespace reef
