// The template of the message box "UINotice": a titled panel with the message, an OK
// button "ok" and a close button "close".
#pragma once

namespace reef {
class Node;
}

// Builds the inactive template under `parent` and returns its root.
reef::Node* BuildNoticeTemplate(reef::Node* parent = nullptr);
