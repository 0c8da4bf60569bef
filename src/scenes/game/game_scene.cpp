/*
 * Assembles the game scene in dependency order: fonts, the configuration node, the canvas with its
 * window templates and UIManager, the effect pools and, last, the GameManager. The window
 * templates are built once under an inactive holder and handed to UIManager as a list.
 * ConfigManager and GameManager share the same picture set.
 */
#include "game_state/game_text.h"
#include "scenes/game/game_scene.h"

#include "game_state/config_manager.h"
#include "game_state/game_manager.h"
#include "platform/core/engine.h"
#include "platform/services/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "scenes/effects/effect_pools.h"
#include "scenes/game/main_screen_template.h"
#include "scenes/templates/ads_load_template.h"
#include "scenes/templates/auto_mix_template.h"
#include "scenes/templates/coin_fish_template.h"
#include "scenes/templates/collection_templates.h"
#include "scenes/templates/get_rp_template.h"
#include "scenes/templates/level_up_award_template.h"
#include "scenes/templates/less_coins_template.h"
#include "scenes/templates/notice_template.h"
#include "scenes/templates/offline_template.h"
#include "scenes/templates/popup_parts.h"
#include "scenes/templates/setting_template.h"
#include "scenes/templates/shop_template.h"
#include "scenes/templates/tips_template.h"
#include "scenes/templates/tx_templates.h"
#include "scenes/templates/unlock_template.h"
#include "window_framework/ui_manager.h"

using reef::Node;

void BuildGameScene(reef::Scene&) {
    // Chosen before the templates below create their labels.
    GameLanguage::UseGameFonts();
    // The fish table loads first: the main screen reads prices while it opens.
    Node* config = Node::Create("ConfigManager");
    auto* cm = config->AddComponent<ConfigManager>();
    cm->fishDataText = reef::Resources::LoadText("config/fish");
    cm->gameResData = SpritePackageCfg::LoadDefault();

    reef::Canvas* canvas = reef::Canvas::Create("Canvas");
    canvas->backdrop = reef::Color::FromBytes(41, 143, 219);  // the sea at mid depth, as the background
    Node* root = canvas->GetNode();

    // Templates sit in an inactive holder beside the manager: the manager's own children
    // are the open windows.
    Node* holder = Node::Create("templates", root);
    // Switched off before the first template is built under it, so the windows' components do not
    // start running while they are still being put together.
    holder->SetActive(false);
    reef::RectLayout::GetOrAdd(holder)->Stretch();

    Node* uiNode = Node::Create("UIManager", root);
    reef::RectLayout::GetOrAdd(uiNode)->Stretch();
    auto* ui = uiNode->AddComponent<UIManager>();
    // A braced list is evaluated left to right, so the templates become children of the holder in
    // the order written here. The calls below add seven more, for 17 in total.
    ui->mTemplateList = {BuildMainScreenTemplate(holder), BuildTipsTemplate(holder), BuildNoticeTemplate(holder),
                         BuildAdsLoadTemplate(holder), BuildAutoMixTemplate(holder), BuildCoinFishTemplate(holder), BuildOfflineTemplate(holder),
                         BuildUnlockTemplate(holder), BuildGetRpTemplate(holder), BuildLevelUpAwardTemplate(holder)};
    ui->mTemplateList.push_back(BuildShopTemplate(holder));
    ui->mTemplateList.push_back(BuildLessCoinsTemplate(holder));
    ui->mTemplateList.push_back(BuildSettingTemplate(holder));
    ui->mTemplateList.push_back(BuildFishMapTemplate(holder));
    ui->mTemplateList.push_back(BuildDragonActivityTemplate(holder));
    ui->mTemplateList.push_back(BuildTxPageTemplate(holder));
    ui->mTemplateList.push_back(BuildTxSuccesTemplate(holder));
    // This child of the manager is not a window. Its picture is fully transparent yet still covers
    // the whole screen as a graphic, which is what lets it hold back touches without being seen.
    Node* lock = Node::Create("UILockMask", uiNode);
    reef::RectLayout::GetOrAdd(lock)->Stretch();
    auto* lockImage = lock->AddComponent<reef::Image>();
    lockImage->SetSprite(popup_parts::UiSprite("mask_white"));
    lockImage->SetColor(reef::Color::Clear());
    ui->mUILockMask = lock;

    // Built under the canvas root after UIManager, so as a later sibling the effects draw over the
    // open windows.
    BuildEffectPools(root);

    // Comes last, when the tables, the window list and the pools it may need are in place. It
    // takes the picture set from ConfigManager instead of loading it a second time.
    Node* controller = Node::Create("GameManager");
    controller->AddComponent<GameManager>()->fishIconData = cm->gameResData;
}
