// The templates of the two collection windows: the album "UIFishMap" (cells "item0" …
// "item38", counter "sliderTex", cash-out "tXBtn", "close") and the dragon activity
// "UIDragonActivity" (cells "item0" … "item4" with "icon" and "count", dates
// "activityTimerTex", "completeBtn", "close").
#pragma once

namespace reef {
class Node;
}

// Build the inactive templates under `parent` and return their roots.
reef::Node* BuildFishMapTemplate(reef::Node* parent = nullptr);
reef::Node* BuildDragonActivityTemplate(reef::Node* parent = nullptr);
