// Text labels: laid out and rasterised by the RenderContext's text cache.
#include "platform/core/node.h"
#include "platform/render/canvas_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_layout.h"
#if __has_include("platform/ui/text.h")
#include "platform/ui/text.h"
#define REEF_HAVE_TEXT 1
#endif

namespace reef {

void CanvasRenderer::DrawLabel([[maybe_unused]] const Graphic& label, [[maybe_unused]] const Node& node,
                               [[maybe_unused]] Color color) {
#ifdef REEF_HAVE_TEXT
    const auto& t = static_cast<const TextLabel&>(label);
    const RectLayout* r = label.Layout();
    if (!r || t.GetText().empty()) return;
    Vec3 c3[4];
    r->WorldCorners(c3);
    const Vec2 corners[4] = {c3[0].xy(), c3[1].xy(), c3[2].xy(), c3[3].xy()};
    const TextAnchor a = t.Alignment();
    const int col = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    const TextAlignH h[3] = {TextAlignH::Left, TextAlignH::Center, TextAlignH::Right};
    const TextAlignV v[3] = {TextAlignV::Top, TextAlignV::Middle, TextAlignV::Bottom};
    ctx_.DrawText(t.GetText(), t.FontSize(), t.Bold(), t.Italic(), t.LineSpacing(), t.Wrap(), h[col], v[row],
                  corners, r->Size().xy(), color);
#endif
}

}  // namespace reef
