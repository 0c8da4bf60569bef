/*
 * Puts a frame-rate readout on a canvas of its own that outlives scene changes. The watcher and
 * the label component sit together on the canvas node and meet in one static figure, f_Fps: each
 * update the label reads it and formats it into a stack buffer when it has changed.
 */
#include "scenes/debug/fps_overlay.h"

#include <fmt/format.h>

#include "debug_aids/fps_watcher.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_parts.h"

namespace {

// Shows FPSWatcher's shared figure, rewriting the text only when the figure changes.
class FpsLabel : public reef::Component {
    REEF_COMPONENT(FpsLabel)
  public:
    reef::Handle<reef::TextLabel> label;
    // No frame rate is negative, so the first update replaces the placeholder "FPS", even when the
    // figure is still 0.
    float shown = -1;
    void OnUpdate() override {
        const float fps = BrinUtils::FPSWatcher::f_Fps;
        reef::TextLabel* l = label.Get();
        if (!l || fps == shown) return;
        shown = fps;
        char text[32];
        auto out = fmt::format_to_n(text, sizeof text - 1, "FPS {:.1f}", fps);
        // format_to_n writes no terminator, so the length goes along: "FPS 59.8" gives 8.
        l->SetText(std::string_view(text, out.size));
    }
    void DeclareRefs(reef::RefVisitor& v) override { v(label); }
};

}  // namespace

void ShowFpsOverlay() {
    reef::Canvas* canvas = reef::Canvas::Create("FpsOverlay");
    canvas->sortOrder = 1000;
    reef::Node* root = canvas->GetNode();
    reef::Node* box = reef::Node::Create("fps", root);
    reef::RectLayout::GetOrAdd(box)->Place({0, 1}, {120, -26}, {220, 50});
    reef::TextLabel* text = popup_parts::AddLabel(box, "FPS", 30, reef::Color::FromBytes(120, 255, 140));
    // The canvas sorts above the scenes, so a label that took touches would block what lies under
    // it.
    text->SetRaycastTarget(false);
    root->AddComponent<BrinUtils::FPSWatcher>();
    root->AddComponent<FpsLabel>()->label = text;
    reef::Engine::Current().KeepAcrossScenes(root);
}
