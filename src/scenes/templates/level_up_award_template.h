// The template of the level-up award window "UILevelUpAward": the bar "sliderImage" with a
// marker per award level, a note that the amounts are play numbers that are not paid out,
// and the close button "close".
#pragma once

namespace reef {
class Node;
}

// Builds the inactive template under `parent` and returns its root.
reef::Node* BuildLevelUpAwardTemplate(reef::Node* parent = nullptr);
