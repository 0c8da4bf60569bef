// The template of the red-packet window "UIGetRp": the drawn amount "rpText", the bonus
// group "cashGrid" with "cashText", the button "getBtn" (take it) and the close button
// "close". The packet says plainly that its numbers are play numbers of the game.
#pragma once

namespace reef {
class Node;
}

// Builds the inactive template under `parent` and returns its root.
reef::Node* BuildGetRpTemplate(reef::Node* parent = nullptr);
