#include "scenes/templates/tips_template.h"

#include "game_windows/ui_tips.h"
#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_parts.h"

using namespace popup_parts;

reef::Node* BuildTipsTemplate(reef::Node* parent) {
    reef::Node* root = WindowRoot("UITips", parent);
    auto* tips = root->AddComponent<UITips>();

    // Tips float over the middle of the grid (clear of the speech bubble above the pool),
    // over any window.
    reef::Node* tip = Box("tip", root, {0, -260}, {680, 110});
    tip->SetActive(false);
    AddSprite(tip, "tip_bg")->SetRaycastTarget(false);
    tip->AddComponent<reef::CanvasGroup>()->SetBlocksRaycasts(false);  // taps go through
    reef::Node* text = reef::Node::Create("text", tip);
    reef::RectLayout::GetOrAdd(text)->Stretch({30, 8}, {-30, -8});
    reef::TextLabel* label = AddLabel(text, "", 40, reef::Color::White());

    tips->item = tip;
    tips->tex = label;
    return root;
}
