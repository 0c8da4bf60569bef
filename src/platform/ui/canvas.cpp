/*
 * Builds canvas nodes, holds their rectangle at the fixed canvas size and registers each canvas
 * with the UI system while it is enabled.
 */
#include "platform/ui/canvas.h"

#include "platform/core/engine.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

namespace reef {

Canvas* Canvas::Create(std::string_view name, Node* parent) {
    Node* n = Node::Create(name, parent);
    RectLayout::GetOrAdd(n);
    auto* c = n->AddComponent<Canvas>();
    c->Fit();
    return c;
}

void Canvas::Fit() {
    RectLayout* r = RectLayout::GetOrAdd(GetNode());
    Vec2 half = kCanvasSize * 0.5f;
    // When all five values already match, nothing is written, so the repeated calls leave a
    // settled layout alone.
    if (r->AnchorMin() == Vec2{} && r->AnchorMax() == Vec2{} && r->Pivot() == Vec2{0.5f, 0.5f} &&
        r->SizeDelta() == kCanvasSize && r->AnchoredPosition() == half)
        return;
    r->Place({0, 0}, half, kCanvasSize);
    r->SetPivot({0.5f, 0.5f});
    r->SetAnchoredPosition(half);
}

bool Canvas::IsRoot() const {
    // Starts at the parent, so this canvas does not find itself.
    for (Node* p = GetNode() ? GetNode()->Parent() : nullptr; p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() { Engine::Current().Service<UiSystem>().AddCanvas(this); }

void Canvas::OnDisable() {
    // There may be no UiSystem left to unregister from.
    if (auto* s = Engine::Current().FindService<UiSystem>()) s->RemoveCanvas(this);
}

}  // namespace reef
