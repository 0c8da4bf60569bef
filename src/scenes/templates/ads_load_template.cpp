/*
 * Builds the node tree of the video-loading window: dimmed backdrop, titled panel with clock and
 * text, then the pop animation and UIADSLoad on the root. No click is bound in this builder, so
 * the wait ends through code and not through a button made here.
 */
#include "scenes/templates/ads_load_template.h"

#include "game_windows/ui_ads_load.h"
#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_parts.h"
#include "window_framework/ui_pop_animate.h"

using namespace popup_parts;

reef::Node* BuildAdsLoadTemplate(reef::Node* parent) {
    reef::Node* root = WindowRoot("UIADSLoad", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    reef::Node* panel = TitledPanel(root, "$adsLoad.title", {760, 440});

    reef::Node* clock = Box("icon", panel, {0, 40}, {72, 72});
    AddSprite(clock, "icon_clock")->SetRaycastTarget(false);
    AddLabel(Box("text", panel, {0, -80}, {660, 120}), "$adsLoad.text", 38, kInk);

    // Wired by hand, and UIADSLoad is given no pointer to it, unlike windows with a pop field.
    auto* pop = root->AddComponent<UIPopAnimate>();
    pop->content = panel;
    pop->darkImage = dark;
    pop->isAutoStartAnimate = false;  // Init plays it
    pop->isAutoEndAnimate = false;    // the wait hides the window itself
    root->AddComponent<UIADSLoad>();
    return root;
}
