// The templates of the withdrawal page "UITXPage" (balances "cashRoll", "cashBigRoll",
// "rpRoll", "rpBigRoll"; tier rows "cashItemGrid" and "rpItemGrid" of "item0" … "item3";
// "txRecordBtn"; the record page with "backBtn"; "close") and of the confirmation box
// "UITXSucces" ("NoticeText", "copyBtn", "close").
#pragma once

namespace reef {
class Node;
}

// Build the inactive templates under `parent` and return their roots.
reef::Node* BuildTxPageTemplate(reef::Node* parent = nullptr);
reef::Node* BuildTxSuccesTemplate(reef::Node* parent = nullptr);
