// The template of the coin gift "UILessCoins": a titled panel with a pile of coins, the gift
// "coinNumTex", the gifts left today "remainCountsTex", a get button "getBtn" and a close
// button "close".
#pragma once

namespace reef {
class Node;
}

// Builds the inactive template under `parent` and returns its root.
reef::Node* BuildLessCoinsTemplate(reef::Node* parent = nullptr);
