// The command table of the main screen, the speech bubble and the dragon flight.
#include "main_screen/main_buttons.h"

#include "game_state/game_manager.h"
#include "game_state/window_roles.h"
#include "game_windows/game_documents.h"
#include "game_windows/ui_auo_mix.h"
#include "game_windows/ui_dragon_activity.h"
#include "game_windows/ui_fish_map.h"
#include "game_windows/ui_setting.h"
#include "game_windows/ui_shop.h"
#include "game_windows/ui_tx_page.h"
#include "main_screen/hint_bubble.h"
#include "main_screen/ui_game_main.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "sound/audio_manager.h"
#include "ui_effects/ui_image_fly_to.h"
#include "window_framework/ui_manager.h"

namespace {

// Opens window W through the window manager and fills it.
template <class W>
void Open(UIGameMain&) {
    UIManager* ui = UIManager::Instance();
    if (W* window = ui ? ui->OpenWindow<W>() : nullptr) window->Init();
}

void Nothing(UIGameMain&) {}

// One row per button name. A window's row is {"name", Open<UIWindow>}, under its
// feature's heading; the headings keep rows of features built side by side apart.
constexpr MainButtonCommand kCommands[] = {
    {"buy", [](UIGameMain& s) { s.BuyFish(s.buyLevel); }},
    {"qipao", [](UIGameMain& s) { s.HideBubble(); }},
    {"speedUp", Nothing},  // the speed-up button works through its own component
    {"yonghu", [](UIGameMain&) { OpenDocument(UserAgreementPage()); }},
    {"yisi", [](UIGameMain&) { OpenDocument(PrivacyPolicyPage()); }},
    // shop and settings ("shop", "set")
    {"shop", [](UIGameMain& s) {
         HintBubble::MarkTried(TriedFeature::Shop);
         Open<UIShop>(s);
     }},
    {"set", Open<UISetting>},

    // auto-merge ("autoBtn", "closeAutoMixBtn")
    {"autoBtn", Open<UIAuoMix>},
    {"closeAutoMixBtn", [](UIGameMain& s) { s.StopAutoMix(); }},

    // level-up award ("levelUpRpBtn")
    {"levelUpRpBtn", Open<LevelUpAwardWindow>},

    // fish map, dragon activity, withdrawal ("map", "activityBtn", "TxPage", "cashTxBtn")
    {"map", Open<UIFishMap>},
    {"activityBtn", Open<UIDragonActivity>},
    {"TxPage", Open<UITXPage>},
    {"cashTxBtn", Open<UITXPage>},

};

}  // namespace

std::span<const MainButtonCommand> MainButtonCommands() { return kCommands; }

const MainButtonCommand* FindMainButtonCommand(std::string_view name) {
    for (const MainButtonCommand& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

void UIGameMain::ClickButtonDown(const std::string& str) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("click");
    if (const MainButtonCommand* command = FindMainButtonCommand(str)) command->run(*this);
}

void UIGameMain::HideBubble() {
    reef::CanvasGroup* bubble = qipao.Get();
    if (!bubble) return;
    reef::tween::FadeTo(bubble, 0, 0.5f);
    StartRoutine(BubbleBack());  // every tap waits on its own
}

reef::Routine UIGameMain::BubbleBack() {
    co_await reef::WaitSeconds{20};
    if (reef::CanvasGroup* bubble = qipao.Get()) reef::tween::FadeTo(bubble, 1, 0.5f);
}

void UIGameMain::DragonFly(int index) {
    UIImageFlyTo* fly = dragonFly.Get();
    if (!fly) return;
    reef::Node* copy = fly->GetNode()->FindChild("icon(Clone)");
    reef::Node* picture = copy ? copy->FindChild("dragonIcon") : nullptr;
    auto* image = picture ? picture->GetComponent<reef::Image>() : nullptr;
    GameManager* gm = GameManager::Instance();
    if (image && gm)
        image->SetSprite(gm->GetDragonSprite(index));
    else
        reef::Log::Warning("main screen: the dragon flight has no dragonIcon; it flies as it is");
    fly->Emit(0, 0.0f);
}

void UIGameMain::Test() { OpenUnlockWindow(34); }
