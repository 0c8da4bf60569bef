/*
 * Fills and drives the shop list, where a child's index in `content` serves as the fish level for
 * its texts, picture, price and purchase alike. OnStart adds the buy listeners and then runs Init,
 * which adds no listeners and just rewrites what the rows show, so it can run again. A press on a
 * buy button ends in the main screen's BuyFish.
 */
#include "game_windows/ui_shop.h"

#include "game_state/game_text.h"

#include <algorithm>

#include "core_utils/string_tool.h"
#include "game_state/config_manager.h"
#include "game_state/game_manager.h"
#include "game_state/game_save.h"
#include "game_state/window_roles.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "sound/audio_manager.h"
#include "ui_widgets/ui_switch_child.h"
#include "window_framework/ui_manager.h"
#include "window_framework/ui_pop_animate.h"

// With 10 as the best level, rows 0 to 8 can be bought; with 2 or less it is row 0 alone.
bool UIShop::IsBuyable(int i, int unLockLevel) {
    return unLockLevel > 1 ? i <= unLockLevel - 2 : i == 0;
}

// Up to level 5 the list rests at kTopOfList. Each level above shifts it by one row: 10 gives 180
// * 5 - 2750 = -1850.
float UIShop::ListY(int unLockLevel) {
    return kRowHeight * std::max(0, unLockLevel - 5) + kTopOfList;
}

void UIShop::OnStart() {
    reef::Node* list = content.Get();
    if (!list) return;
    reef::Handle<UIShop> self(this);
    for (int i = 0; i < list->ChildCount(); ++i) {
        auto* row = list->Child(i)->GetComponent<fishShopItem>();
        reef::Button* buy = row ? row->buyBtn.Get() : nullptr;
        if (!buy) continue;
        // Wired here and not in Init, where a repeated fill would add a second listener and one
        // press would buy twice. The handle lets a press find out that the shop is gone.
        buy->onClick.AddListener([self, i] {
            if (UIShop* s = self.Get()) s->OnClickBuyBtn(i);
        });
    }
    Init();
}

void UIShop::Init() {
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    reef::Node* list = content.Get();
    if (!list) return;
    const int unlocked = GameSave::Data().unLockLevel;
    list->SetLocalPosition({0, ListY(unlocked), 0});
    GameManager* gm = GameManager::Instance();
    for (int i = 0; i < list->ChildCount(); ++i) {
        auto* row = list->Child(i)->GetComponent<fishShopItem>();
        if (!row) continue;
        CSVFishData data = ConfigManager::GetFishDataForIndex(i);
        bool buyable = IsBuyable(i, unlocked);
        if (UISwitchChild* look = row->btnSiwtch.Get()) look->index(buyable ? 1 : 0);
        if (reef::Button* buy = row->buyBtn.Get()) {
            buy->SetEnabled(buyable);
            if (auto* price = buy->GetNode()->GetComponentInChildren<reef::TextLabel>())
                price->SetText(BrinUtils::StringTool::FormatKMBT(data.price, "F0"));
        }
        if (reef::TextLabel* t = row->name.Get()) t->SetText(FishName(data.fishId, data.name));
        if (reef::TextLabel* t = row->levelTex.Get()) t->SetText(std::to_string(data.level));
        if (reef::Image* img = row->icon.Get()) {
            img->SetSprite(gm ? gm->GetSpriteFromIndex(i) : nullptr);
            // Has to follow SetSprite, as the size is taken from the sprite just set.
            img->SetNativeSize();
        }
    }
}

void UIShop::OnClickBuyBtn(int index) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("click");
    UIManager* ui = UIManager::Instance();
    if (MainScreenWindow* screen = ui ? ui->GetWindow<MainScreenWindow>() : nullptr) screen->BuyFish(index);
}

void UIShop::Close() {
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("click");
}
