// The template of the tips window "UITips": a hidden tip (backdrop and label) that every
// "NoticeTip" copies.
#pragma once

namespace reef {
class Node;
}

// Builds the inactive template under `parent` (a template holder) and returns its root.
reef::Node* BuildTipsTemplate(reef::Node* parent = nullptr);
