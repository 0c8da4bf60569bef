// The template of the shop "UIShop": a titled panel with a scrolling list of one row per
// fish level ("item0" … "item33", each with its "buyBtn") and a close button "close".
#pragma once

namespace reef {
class Node;
}

// Builds the inactive template under `parent` and returns its root.
reef::Node* BuildShopTemplate(reef::Node* parent = nullptr);
