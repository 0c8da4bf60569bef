// Wires a template's button to an operation of a window component of the same template.
#pragma once

#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"
#include "scenes/templates/popup_parts.h"

// Adds a button to `node` whose click runs `op` on `window`. The binding is part of the
// template: a copy's button calls the copy's window.
template <class W>
reef::Button* BindClick(reef::Node* node, W* window, void (W::*op)()) {
    reef::Button* button = node->AddComponent<reef::Button>();
    button->onClick.Bind(window, op);
    return button;
}

// The round close button "close" in the top right corner of `panel`, running `op`.
template <class W>
reef::Button* CloseButton(reef::Node* panel, W* window, void (W::*op)()) {
    reef::Node* close = reef::Node::Create("close", panel);
    reef::RectLayout::GetOrAdd(close)->Place({1, 1}, {-24, -24}, {96, 96});
    popup_parts::AddSprite(close, "btn_close");
    return BindClick(close, window, op);
}
