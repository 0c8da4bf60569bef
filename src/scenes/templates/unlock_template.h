// The template of the unlock window "UIUnlock": the big picture "icon", the two merging
// copies "icon1" and "icon2" (each with a flash effect), the burst "burst", the title
// "nameTex", the gift button "getBtn" and the close button "close".
#pragma once

namespace reef {
class Node;
}

// Builds the inactive template under `parent` and returns its root.
reef::Node* BuildUnlockTemplate(reef::Node* parent = nullptr);
