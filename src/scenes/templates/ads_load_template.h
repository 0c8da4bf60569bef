// The template of the rewarded-video wait "UIADSLoad": a panel saying a video is loading.
#pragma once

namespace reef {
class Node;
}

// Builds the inactive template under `parent` and returns its root.
reef::Node* BuildAdsLoadTemplate(reef::Node* parent = nullptr);
