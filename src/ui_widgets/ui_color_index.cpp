/*
 * Sends one colour from a list to graphics, shadow effects or a signal, depending on `type`.
 * Setting an index clamps it, applies the colour, then stores the index.
 */
#include "ui_widgets/ui_color_index.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/ui/graphic.h"
#include "platform/ui/shadow.h"

reef::Color UIColorIndex::GetColor(int index) const {
    if (colors.empty()) return reef::Color::White();
    return colors[std::clamp(index, 0, static_cast<int>(colors.size()) - 1)];
}

void UIColorIndex::index(int value) {
    // An empty list gives last = -1, which the clamp turns into index 0 with nothing applied. With
    // 3 colours, 7 becomes 2.
    const int last = static_cast<int>(colors.size()) - 1;
    value = std::max(0, std::min(value, last));
    // Setting the current index applies its colour again, so edits to the list can be shown that
    // way.
    if (last >= 0) Apply(colors[value]);
    // Stored last, so a colorEvent listener still reads the previous index.
    _index = value;
}

void UIColorIndex::Apply(reef::Color c) {
    reef::Node* self = GetNode();
    switch (type) {
        case UIElement:
            if (!forEachChild) {
                if (auto* g = self->GetComponent<reef::Graphic>()) g->SetColor(c);
                break;
            }
            scratch_.clear();
            self->GetComponentsInChildren(scratch_, false);
            for (reef::Graphic* g : scratch_)
                if (g->Enabled()) g->SetColor(c);
            break;
        case Shadow:
            if (!forEachChild) {
                if (auto* s = self->GetComponent<reef::Shadow>()) s->effectColor = c;
                break;
            }
            shadows_.clear();
            self->GetComponentsInChildren(shadows_, false);
            for (reef::Shadow* s : shadows_)
                if (s->Enabled()) s->effectColor = c;
            break;
        case Event:
            // Set before the signal, so listeners can read curColor.
            curColor = c;
            colorEvent.Invoke(c);
            break;
    }
}
