// The pool inside the main screen: the swimming area with its looping path and trigger
// zones, the swimmer template, the jump icons and splashes, the floating lap amounts and
// the touch cover of the start-up placement.
#pragma once

namespace reef {
class Node;
}
class UIGameMain;

// Builds into `pool` (the main screen's pool panel) and `root` (the screen's root, for the
// cover) and sets the pool fields of `screen`.
void BuildPoolContent(reef::Node* pool, reef::Node* root, UIGameMain* screen);
