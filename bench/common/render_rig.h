// The offscreen 1080 × 1920 renderer with the CJK fonts, as the game draws, for frame
// benchmarks.
#pragma once

#include <SDL_ttf.h>

#include <memory>

#include "platform/render/canvas_renderer.h"
#include "platform/render/font_finder.h"
#include "platform/render/render_context.h"
#include "platform/render/render_target.h"
#include "platform/render/text_raster.h"
#include "platform/render/ttf_metrics.h"

namespace bench {

struct RenderRig {
    std::unique_ptr<reef::RenderTarget> target = reef::MakeOffscreenTarget();
    std::unique_ptr<reef::FontSet> fonts;
    std::unique_ptr<reef::RenderContext> ctx;
    std::unique_ptr<reef::CanvasRenderer> canvas;
    RenderRig() {
        TTF_Init();
        auto face = reef::FindCjkFont();
        if (face) fonts = std::make_unique<reef::FontSet>(*face, reef::FindCjkFont(true));
        if (fonts) reef::InstallTextMetrics(*fonts);
        ctx = std::make_unique<reef::RenderContext>(target->Renderer(), fonts.get());
        // Frame benchmarks measure drawing: a still scene is drawn in full every frame too
        // (a benchmark of the skip turns it on again).
        ctx->SetSkipUnchanged(false);
        canvas = std::make_unique<reef::CanvasRenderer>(*ctx);
    }
    ~RenderRig() { reef::ClearTextMetrics(); }
};

}  // namespace bench
