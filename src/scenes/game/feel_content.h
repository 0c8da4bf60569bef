// The main screen's finishing touches: the first session's hand "guideHand", the sale amount
// "saleAmount" that rises over the bin, and the idle life of the aquarium (rising bubbles,
// a light over the water that slowly brightens and dims).
#pragma once

namespace reef {
class Node;
}
class UIGameMain;

void BuildFeelContent(reef::Node* root, reef::Node* flies, UIGameMain* screen);
