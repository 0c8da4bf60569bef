// Wires a template's button to an operation of a window component of the same template.
#pragma once

#include "platform/core/node.h"
#include "platform/ui/button.h"

// Adds a button to `node` whose click runs `op` on `window`. The binding is part of the
// template: a copy's button calls the copy's window.
template <class W>
reef::Button* BindClick(reef::Node* node, W* window, void (W::*op)()) {
    reef::Button* button = node->AddComponent<reef::Button>();
    button->onClick.Bind(window, op);
    return button;
}
