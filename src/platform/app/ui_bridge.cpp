/*
 * Connects the app layer to the UI components. Pointer and wheel events go on to PointerInput, and
 * the node queries read layout, text, image and alpha from a node's components. An empty optional
 * means that the node lacks the component asked for. ActiveTextLabels walks whole scenes, with
 * CollectTexts recursing through the nodes.
 */
#include "platform/app/ui_bridge.h"

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/services/sprite.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"

namespace reef {

void SendPointer(PointerAction action, Vec2 canvas) {
    switch (action) {
        case PointerAction::Move:
            PointerInput::Move(canvas);
            break;
        case PointerAction::Down:
            PointerInput::Press(canvas);
            break;
        case PointerAction::Up:
            PointerInput::Release(canvas);
            break;
        // The middle button passes no position; the canvas argument is unused here.
        case PointerAction::MiddleDown:
            PointerInput::MiddlePress();
            break;
    }
}

void SendWheel(Vec2 canvas, Vec2 delta) { PointerInput::Scroll(canvas, delta); }

std::optional<Vec2> NodeCanvasCenter(Node& node) {
    const RectLayout* r = RectLayout::Of(&node);
    if (!r) return std::nullopt;
    Vec3 c[4];
    r->WorldCorners(c);
    // Averaging all four corners gives the centre even when the rectangle is rotated: (0,0),
    // (100,0), (100,40), (0,40) give (50,20).
    return ((c[0] + c[1] + c[2] + c[3]) * 0.25f).xy();
}

namespace {
// One path buffer serves the whole walk. Each call appends its name and cuts the buffer back to
// mark before returning, so siblings start from the parent's path. An inactive node ends its
// branch, but a disabled label hides only itself and its children are still visited.
void CollectTexts(Node& node, std::string& path, std::vector<ActiveText>& out) {
    if (!node.ActiveSelf()) return;
    const size_t mark = path.size();
    if (!path.empty()) path += '/';
    path += node.Name();
    if (const TextLabel* t = node.GetComponent<TextLabel>(); t && t->Enabled())
        out.push_back({path, t->Text(), t->Overflow()});
    for (int i = 0; i < node.ChildCount(); ++i) CollectTexts(*node.Child(i), path, out);
    path.resize(mark);
}
}  // namespace

std::vector<ActiveText> ActiveTextLabels(Engine& engine) {
    std::vector<ActiveText> out;
    std::string path;
    for (Scene* s : {engine.ActiveScene(), &engine.PersistentScene()}) {
        // There may be no active scene; the persistent scene is still listed.
        if (!s) continue;
        for (int i = 0; i < s->RootCount(); ++i) CollectTexts(*s->Root(i), path, out);
    }
    return out;
}

std::optional<std::string> NodeLabelText(Node& node) {
    // Reads the text even from a disabled label, unlike ActiveTextLabels.
    if (const TextLabel* t = node.GetComponent<TextLabel>()) return t->Text();
    return std::nullopt;
}

float NodeDrawnAlpha(Node& node) { return CanvasGroup::AlphaInHierarchy(&node); }

std::optional<std::string> NodeSpriteName(Node& node) {
    const Image* image = node.GetComponent<Image>();
    if (!image) return std::nullopt;
    // An image without a sprite gives an empty name, which differs from having no image at all.
    return image->GetSprite() ? image->GetSprite()->name : std::string();
}

}  // namespace reef
