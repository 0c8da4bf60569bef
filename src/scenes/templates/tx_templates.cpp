/*
 * Builds two inactive window templates: a page with two balances and their tier buttons, and a
 * small box with a text and a copy button. Both follow the same order: root, backdrop, panel,
 * animator, window component, then the content that is bound to that component. The page holds two
 * sub-pages in one container, and its balance blocks come from a shared helper that fills the
 * page's roller handles through references. The tier buttons get no click binding here, unlike the
 * other buttons.
 */
#include "scenes/templates/tx_templates.h"

#include "game_state/game_text.h"

#include <string>

#include "game_windows/ui_tx_page.h"
#include "game_windows/ui_tx_succes.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"
#include "ui_widgets/ui_frame_index.h"
#include "ui_widgets/ui_roll_number.h"
#include "ui_widgets/ui_switch_child.h"
#include "window_framework/ui_pop_animate.h"

using namespace popup_parts;
using reef::Node;
using reef::Vec2;

namespace {

constexpr reef::Color kWarn = reef::Color::FromBytes(200, 60, 40);
// Entry i captions the tier "item" + i, so this array must hold as many keys as the loop in
// Balance has steps. The leading '$' makes AddLabel treat each one as a text key.
constexpr const char* kTiers[] = {"$tx.tier0", "$tx.tier1", "$tx.tier2", "$tx.tier3"};

UIRollNumber* Roller(Node* parent, const char* name, Vec2 at, int fontSize,
                     UIRollNumber::VALUE_TYPE type, const char* format) {
    reef::TextLabel* label = AddBoldLabel(Box(name, parent, at, {380, 60}), "0", fontSize, kInk);
    auto* roll = label->GetNode()->AddComponent<UIRollNumber>();
    // RollFormat below ends with UpdateText, so the label and the value type are set before it is
    // called.
    roll->textLabel = label;
    roll->valueType = type;
    // The string_view compares characters, not addresses. A format equal to REPLACE_STRING is used
    // as it stands; anything else is looked up as a text key, written without the '$' that
    // AddLabel expects.
    if (std::string_view(format) == UIRollNumber::REPLACE_STRING)
        roll->formatTemplate = format;
    else
        RollFormat(roll, format);
    return roll;
}

// A balance block: caption, raw figure, 元 figure, and its row of four tiers.
Node* Balance(Node* page, const char* caption, float y, const char* icon, const char* rowName,
              reef::Handle<UIRollNumber>& raw, reef::Handle<UIRollNumber>& yuan) {
    // The node names derive from `rowName`: "cashItemGrid" gives the block "cashItemGridBlock"
    // with the row "cashItemGrid" inside. BuildTxPageTemplate finds the row again by these names,
    // so a change here must be made there too.
    Node* block = Box(std::string(rowName) + "Block", page, {0, y}, {860, 380});
    AddSprite(block, "panel_inner")->SetRaycastTarget(false);
    AddSprite(Box("icon", block, {-360, 120}, {72, 72}), icon)->SetRaycastTarget(false);
    TextBox(block, "caption", {-230, 120}, {160, 56}, caption, 36, kInk)
        ->SetStyle(reef::FontStyle::Bold);
    // Any row name other than "cashItemGrid" gets the "rp" roller names.
    raw = Roller(block, (std::string(rowName) == "cashItemGrid" ? "cashRoll" : "rpRoll"), {40, 130},
                 44, UIRollNumber::INTEGER, "{{0}}");
    yuan = Roller(block, (std::string(rowName) == "cashItemGrid" ? "cashBigRoll" : "rpBigRoll"),
                  {40, 76}, 30, UIRollNumber::FIXED_2, "tx.approx");
    Node* row = Box(rowName, block, {0, -70}, {820, 130});
    for (int i = 0; i < 4; ++i) {
        // Centres the four tiers on the row: i = 0 to 3 gives x = -300, -100, 100 and 300, so
        // buttons 180 wide stand 20 apart and end at 390, inside the row's half width of 410.
        Node* tier = Box("item" + std::to_string(i), row, {(i - 1.5f) * 200, 0}, {180, 120});
        AddSprite(tier, "tier_btn");
        tier->AddComponent<reef::Button>();  // wired by the page when it first runs
        // The look is a separate child so that its frame can change while the tier's own image
        // keeps taking the taps; its raycasts are off for that reason.
        Node* look = Box("look", tier, {0, 0}, {180, 120});
        AddSprite(look, "tier_btn")->SetRaycastTarget(false);
        auto* frames = look->AddComponent<UIFrameIndex>();
        frames->sprites = {UiSprite("tier_btn"), UiSprite("tier_btn_selected")};
        frames->lockedSize = true;
        AddBoldLabel(Box("text", tier, {0, 0}, {160, 60}), kTiers[i], 34, kInk);
    }
    return block;
}

}  // namespace

Node* BuildTxPageTemplate(Node* parent) {
    Node* root = WindowRoot("UITXPage", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    Node* panel = TitledPanel(root, "$tx.title", {960, 1500});
    UIPopAnimate* pop = AnsweredPop(root, panel, dark);
    auto* page = root->AddComponent<UITXPage>();
    page->pop = pop;

    Node* pages = Box("pages", panel, {0, -30}, {900, 1340});
    Node* tx = Box("txPage", pages, {0, 0}, {900, 1340});
    TextBox(tx, "playNumbers", {0, 560}, {860, 120},
            "$tx.note",
            32, kWarn);
    Balance(tx, "$tx.cash", 250, "icon_cash", "cashItemGrid", page->cashRoll, page->cashBigRoll);
    // Neither lookup is checked for null, so this must follow the Balance call that creates both
    // nodes.
    page->cashItemGrid = tx->FindChild("cashItemGridBlock")->FindChild("cashItemGrid");
    Balance(tx, "$tx.redPacket", -160, "icon_redpacket", "rpItemGrid", page->rpRoll, page->rpBigRoll);
    page->rpItemGrid = tx->FindChild("rpItemGridBlock")->FindChild("rpItemGrid");
    BindClick(CaptionedButton(tx, "txRecordBtn", {0, -480}, {300, 100}, "btn_yellow", "$tx.record", 40),
              page, &UITXPage::ClickTxRecordBtn);

    Node* record = Box("recordPage", pages, {0, 0}, {900, 1340});
    AddSprite(Box("list", record, {0, 120}, {860, 800}), "panel_inner")->SetRaycastTarget(false);
    TextBox(record, "empty", {0, 120}, {800, 160},
            "$tx.noRecord", 34, kInk);
    BindClick(CaptionedButton(record, "backBtn", {0, -480}, {300, 100}, "btn_green", "$tx.back", 40),
              page, &UITXPage::ClickBackBtn);
    auto* pageSwitch = pages->AddComponent<UISwitchChild>();
    page->contentGrid = pageSwitch;
    // The page opens on the balances, with the record page hidden.
    record->SetActive(false);

    // Attached to the panel and not to a sub-page, so it stays available whichever of the two is
    // showing.
    CloseButton(panel, page, &UITXPage::Close);
    return root;
}

Node* BuildTxSuccesTemplate(Node* parent) {
    Node* root = WindowRoot("UITXSucces", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    Node* panel = TitledPanel(root, "$notice.title", {820, 560});
    UIPopAnimate* pop = AnsweredPop(root, panel, dark);
    auto* box = root->AddComponent<UITXSucces>();
    box->pop = pop;
    // The label is kept in the window as well as in the tree. Its text is a '$' key, so it may
    // shrink from 36 to 21 (36 * 3 / 5) before it overflows the box.
    box->NoticeText = TextBox(panel, "NoticeText", {0, 40}, {720, 200},
                              "$txSucces.text", 36, kInk);
    BindClick(CaptionedButton(panel, "copyBtn", {0, -175}, {280, 100}, "btn_green", "$common.copy", 40),
              box, &UITXSucces::ClickCopyBtn);
    CloseButton(panel, box, &UITXSucces::Close);
    return root;
}
