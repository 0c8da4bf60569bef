// The template of the coin-fish window "UICoinFish": a titled panel with the coin fish, the
// amount "numTex", a collect button "getBtn" and a close button "close".
#pragma once

namespace reef {
class Node;
}

// Builds the inactive template under `parent` and returns its root.
reef::Node* BuildCoinFishTemplate(reef::Node* parent = nullptr);
