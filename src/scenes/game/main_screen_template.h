// The template of the main screen "UIGameMain": top counters, the pool, the merge goal,
// the grid of eight cells and the command buttons, drawn from the generated art.
#pragma once

namespace reef {
class Node;
}

// Builds the inactive template under `parent` (the template holder) and returns its root.
reef::Node* BuildMainScreenTemplate(reef::Node* parent);
