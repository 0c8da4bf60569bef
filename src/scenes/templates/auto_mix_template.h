// The template of the auto-merge offer "UIAuoMix": a titled panel with the runs left
// "remainCountsTex", a start button "autoMixBtn" and a close button "close".
#pragma once

namespace reef {
class Node;
}

// Builds the inactive template under `parent` and returns its root.
reef::Node* BuildAutoMixTemplate(reef::Node* parent = nullptr);
