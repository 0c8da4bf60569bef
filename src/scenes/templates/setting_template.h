// The template of the settings window "UISetting": the switches "musicBtn" and "soundBtn",
// the contact line "qqTex" with "copyBtn", the documents "yinsizhengceBtn" (privacy
// policy) and "yonghuxieyiBtn" (user agreement), and "close".
#pragma once

namespace reef {
class Node;
}

// Builds the inactive template under `parent` and returns its root.
reef::Node* BuildSettingTemplate(reef::Node* parent = nullptr);
