// The template of the offline-income window "UIOffline": the time away "timerTex", the
// amount "numTex", the buttons "getBtn" (take it) and "doubleGetBtn" (take it twice) and
// the close button "close".
#pragma once

namespace reef {
class Node;
}

// Builds the inactive template under `parent` and returns its root.
reef::Node* BuildOfflineTemplate(reef::Node* parent = nullptr);
