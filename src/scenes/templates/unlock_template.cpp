/*
 * Assembles the unlock window's node tree and hands the parts that change at run time to its
 * UIUnlock component. The pictures and the name start empty here; only the backdrop, rays,
 * sparkles, plate and button get fixed art. The UIUnlock component is added once the pictures,
 * burst, name and pop animation exist, and before the two buttons, whose clicks are bound to it.
 */
#include "scenes/templates/unlock_template.h"

#include <string>

#include "game_windows/ui_unlock.h"
#include "platform/core/node.h"
#include "platform/fx/effect/ui_effect.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/effects/effect_pools.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"
#include "window_framework/ui_pop_animate.h"

using namespace popup_parts;

namespace {

constexpr reef::Vec2 kPicture{0, 70};  // the window's animation runs along this height

// Adds an image with no sprite yet and returns the component, so the caller can pass it on to
// UIUnlock. It ignores raycasts, so it cannot take taps meant for a button.
reef::Image* Picture(reef::Node* panel, const char* name, reef::Vec2 at, reef::Vec2 size) {
    auto* image = Box(name, panel, at, size)->AddComponent<reef::Image>();
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

reef::Node* BuildUnlockTemplate(reef::Node* parent) {
    reef::Node* root = WindowRoot("UIUnlock", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    reef::Node* panel = TitledPanel(root, "$unlock.title", {960, 1060});

    AddSprite(Box("rays", panel, kPicture, {760, 760}), "light_rays")->SetRaycastTarget(false);
    reef::Image* big = Picture(panel, "icon", kPicture, {480, 480});  // a dragon keeps this size
    // The copies mirror each other about the centre: the left one spans x -460 to -100, so it
    // overlaps the big picture, which starts at -240.
    reef::Image* left = Picture(panel, "icon1", {-280, kPicture.y}, {360, 360});
    reef::Image* right = Picture(panel, "icon2", {280, kPicture.y}, {360, 360});
    for (reef::Image* copy : {left, right})
        copy->GetNode()->AddComponent<reef::UIEffect>()->SetFlashColor(reef::Color::White());
    reef::Node* burst = AddSparkles(Box("burst", panel, kPicture, {10, 10}), "fx_star", 36, 760,
                                    reef::Color::FromBytes(255, 226, 110));

    // A dark plate under the title: the dragon's golden words and the white name both read on it.
    reef::Node* plate = Box("namePlate", panel, {0, -250}, {820, 110});
    AddSprite(plate, "tip_bg")->SetRaycastTarget(false);
    reef::TextLabel* name =
        AddBoldLabel(Box("nameTex", panel, {0, -250}, {800, 90}), "", 52, reef::Color::White());
    // One label shows two colours, so the golden part comes from markup in the text and white is
    // the colour of the rest.
    name->SetRichText(true);

    UIPopAnimate* pop = AnsweredPop(root, panel, dark);
    auto* unlock = root->AddComponent<UIUnlock>();
    unlock->pop = pop;
    unlock->icon = big;
    unlock->icon1 = left;
    unlock->icon2 = right;
    // The node returned by AddSparkles must itself carry the particle system, as the lookup is
    // made on that node.
    unlock->system = burst->GetComponent<reef::ParticleSystem>();
    unlock->nameTex = name;

    // The coin and the caption make one row centred on the button: the coin keeps beside the
    // caption's first letter whatever its length ("领取1000金币", "Collect 1000 coins").
    reef::Node* get = Box("getBtn", panel, {0, -400}, {520, 130});
    AddSprite(get, "btn_yellow");
    reef::Node* row = Box("caption", get, {0, 4}, {480, 90});
    auto* line = row->AddComponent<reef::HorizontalLayout>();
    line->spacing = 14;
    line->childAlignment = reef::TextAnchor::MiddleCenter;
    AddSprite(Box("coin", row, {0, 0}, {64, 64}), "icon_coin")->SetRaycastTarget(false);
    reef::Node* text = Box("text", row, {0, 0}, {300, 90});
    reef::TextLabel* caption = AddLabel(text, "$unlock.gift", 44, reef::Color::White());
    caption->SetHorizontalMode(reef::HorizontalOverflow::Overflow);
    Params(caption, {std::to_string(UIUnlock::kGift)});
    // The width follows the caption while the height stays 90. With the coin (64) and spacing
    // (14), a caption up to 402 wide fits the 480 row.
    auto* fit = text->AddComponent<reef::ContentSizeFitter>();
    fit->horizontalFit = reef::FitMode::PreferredSize;
    fit->verticalFit = reef::FitMode::Unconstrained;
    // Runs last, once the coin, the filled-in caption and its fitter are all in place, because the
    // centring depends on their widths.
    line->Rebuild();
    BindClick(get, unlock, &UIUnlock::ClickGetBtn);

    CloseButton(panel, unlock, &UIUnlock::Close);
    return root;
}
