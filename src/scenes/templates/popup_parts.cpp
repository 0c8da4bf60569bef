/*
 * Supplies the pieces from which the pop-up templates are put together: inactive roots, centred
 * boxes, atlas images, translated labels, bars, buttons and the titled panel. Most helpers create
 * a node, give it a rectangle, attach components and return the part the caller goes on to
 * configure. Text flows through AddLabel, which decides from a leading "$" whether a label is
 * translated; Params and the title measurement in TitledPanel build on that decision.
 */
#include "scenes/templates/popup_parts.h"

#include <algorithm>

#include "localization/i18n_roll_format.h"
#include "localization/i18n_text.h"
#include "ui_widgets/ui_roll_number.h"

#include "platform/core/node.h"
#include "platform/services/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text_label.h"
#include "platform/ui/text_metrics.h"
#include "ui_widgets/ui_sliced_bar.h"
#include "window_framework/ui_pop_animate.h"

namespace popup_parts {

using reef::Node;
using reef::RectLayout;

std::shared_ptr<const reef::Sprite> UiSprite(std::string_view name) {
    auto atlas = reef::Resources::LoadAtlas("atlas/ui");
    // A missing atlas gives a null sprite, so callers must test the result before reading its
    // fields, as AddSprite does with the border.
    return atlas ? atlas->GetSprite(name) : nullptr;
}

Node* WindowRoot(std::string_view name, Node* parent) {
    Node* root = Node::Create(name, parent);
    root->SetActive(false);  // a template never runs; its copies do
    RectLayout::GetOrAdd(root)->Stretch();
    return root;
}

Node* Box(std::string_view name, Node* parent, reef::Vec2 position, reef::Vec2 size) {
    Node* n = Node::Create(name, parent);
    RectLayout::GetOrAdd(n)->Place({0.5f, 0.5f}, position, size);
    return n;
}

reef::Image* DimBackdrop(Node* parent) {
    Node* n = Node::Create("dark", parent);
    RectLayout::GetOrAdd(n)->Stretch();
    reef::Image* image = n->AddComponent<reef::Image>();
    image->SetSprite(UiSprite("mask_white"));
    image->SetColor(kDim);
    return image;
}

reef::Image* AddSprite(Node* node, std::string_view sprite) {
    reef::Image* image = node->AddComponent<reef::Image>();
    auto s = UiSprite(sprite);
    // The border is read before the move below, which leaves s empty.
    if (s && s->border.Any()) image->SetType(reef::ImageType::Sliced);
    image->SetSprite(std::move(s));
    return image;
}

reef::TextLabel* AddLabel(Node* node, std::string_view text, int size, reef::Color color) {
    RectLayout::GetOrAdd(node);
    reef::TextLabel* label = node->AddComponent<reef::TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(reef::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    // "$key": a text of the tables, shown in the current language (a dormant template shows
    // it too; its copies keep the key).
    // A longer translation shrinks (down to 3/5 of the size) to stay inside its box; a text
    // that fits keeps its size.
    if (text.starts_with('$')) {
        // Must follow SetFontSize, since ShrinkToFit derives its limits from the label's current
        // size.
        ShrinkToFit(label);
        // The key is stored without its "$": "$common.get" becomes "common.get".
        node->AddComponent<BrinUtils::I18n::I18NText>()->SetKey(text.substr(1));
    }
    return label;
}

reef::TextLabel* ShrinkToFit(reef::TextLabel* label) {
    label->SetBestFit(true);
    // Integer arithmetic: size 34 gives a minimum of 102 / 5 = 20, and size 12 would give 7, which
    // the floor raises to 10. A size below 10 would put the minimum above the maximum.
    label->SetBestFitSizes(std::max(10, label->FontSize() * 3 / 5), label->FontSize());
    return label;
}

reef::TextLabel* OneLine(reef::TextLabel* label) {
    // With wrapping off, a long text can't move to a second line, so the best fit has to shrink it
    // instead.
    label->SetHorizontalMode(reef::HorizontalOverflow::Overflow);
    return ShrinkToFit(label);
}

reef::TextLabel* AddBoldLabel(Node* node, std::string_view text, int size, reef::Color color) {
    reef::TextLabel* label = AddLabel(node, text, size, color);
    label->SetStyle(reef::FontStyle::Bold);
    label->SetVerticalMode(reef::VerticalOverflow::Overflow);
    // For a "$" text this repeats the ShrinkToFit already done in AddLabel, with the same limits;
    // for a plain text it is what turns shrinking on.
    return OneLine(label);
}

reef::TextLabel* AutoMixBadge(Node* icon) {
    // All measures scale with the icon's width, so the icon must have its size before this call. A
    // width of 100 gives a 62 by 30 box, font size 25 and an outline offset of 2.
    const float w = RectLayout::GetOrAdd(icon)->SizeDelta().x;
    reef::TextLabel* label = AddBoldLabel(Box("badge", icon, {0, 0}, {w * 0.62f, w * 0.3f}),
                                          "$main.autoBadge", static_cast<int>(w * 0.25f),
                                          reef::Color::White());
    auto* outline = label->GetNode()->AddComponent<reef::Outline>();
    outline->effectColor = reef::Color::FromBytes(30, 50, 110);  // the icon's navy rim
    outline->effectDistance = {w * 0.02f, -w * 0.02f};
    return label;
}

reef::TextLabel* TextBox(Node* parent, std::string_view name, reef::Vec2 position, reef::Vec2 size,
                         std::string_view text, int fontSize, reef::Color color,
                         reef::TextAnchor align) {
    reef::TextLabel* label = AddLabel(Box(name, parent, position, size), text, fontSize, color);
    // Replaces the centred alignment AddLabel sets, so it has to come after that call.
    label->SetAlignment(align);
    label->SetVerticalMode(reef::VerticalOverflow::Overflow);
    return label;
}

Node* CaptionedButton(Node* parent, std::string_view name, reef::Vec2 position, reef::Vec2 size,
                      std::string_view sprite, std::string_view caption, int fontSize) {
    Node* button = Box(name, parent, position, size);
    AddSprite(button, sprite);
    // The caption box is inset by 20 at each side and 15 above and below, then raised by 4: a 320
    // by 110 button leaves 280 by 80 for the text. AddLabel turns off the caption's raycast
    // target, so touches are left to the button's own image.
    AddLabel(Box("text", button, {0, 4}, {size.x - 40, size.y - 30}), caption, fontSize,
             reef::Color::White());
    return button;
}

reef::Image* ProgressBar(Node* parent, std::string_view name, std::string_view fillName,
                         reef::Vec2 position, reef::Vec2 size, std::string_view fillSprite) {
    Node* back = Box(name, parent, position, size);
    AddSprite(back, "bar_bg")->SetRaycastTarget(false);
    // The fill is inset by 7 at each end and 6 above and below, so a 720 by 48 bar holds a 706 by
    // 36 fill. The level-up template repeats the 14 to place its markers.
    Node* fillNode = Box(fillName, back, {0, 0}, {size.x - 14, size.y - 12});
    auto* fill = fillNode->AddComponent<reef::Image>();
    // Drawn to length (UISlicedBar) with the fill's "_pill" cut: round ends at every fill.
    fill->SetSprite(UiSprite(std::string(fillSprite) + "_pill"));
    fill->SetType(reef::ImageType::Filled);
    fill->SetFillMethod(reef::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    fillNode->AddComponent<UISlicedBar>();  // round ends at every fill
    return fill;
}

UIPopAnimate* AnsweredPop(Node* root, Node* content, reef::Image* dark) {
    auto* pop = root->AddComponent<UIPopAnimate>();
    pop->content = content;
    pop->darkImage = dark;
    pop->isAutoStartAnimate = false;  // Init plays it
    pop->isAutoEndAnimate = false;    // stays until the player answers
    return pop;
}

reef::TextLabel* Params(reef::TextLabel* label, std::vector<std::string> params) {
    // A label made from plain text has no I18NText; it is returned unchanged and the values are
    // dropped.
    if (auto* t = label->GetNode()->GetComponent<BrinUtils::I18n::I18NText>())
        t->SetParams(std::move(params));
    return label;
}

void RollFormat(UIRollNumber* roll, std::string_view key) {
    // The template text is looked up at once so the number can be drawn below, while the key is
    // kept on the node in I18NRollFormat.
    roll->formatTemplate = BrinUtils::I18n::I18N::Instance()->GetValue(key);
    roll->GetNode()->AddComponent<BrinUtils::I18n::I18NRollFormat>()->_key = key;
    roll->UpdateText();
}

Node* TitledPanel(Node* parent, std::string_view title, reef::Vec2 size) {
    Node* panel = Box("content", parent, {0, 0}, size);
    AddSprite(panel, "panel");
    // Centred 10 below the panel's top edge, the 110 high ribbon rises 45 above the panel.
    Node* ribbon = Box("title", panel, {0, size.y * 0.5f - 10}, {460, 110});
    AddSprite(ribbon, "panel_title")->SetRaycastTarget(false);
    Node* text = Box("text", ribbon, {0, 6}, {330, 80});
    reef::TextLabel* label = AddLabel(text, title, 44, reef::Color::White());
    // The ribbon grows with its title (as shown, in the current language), so a long title
    // stays on the ribbon's band: the ribbon less 50 on each side for the tails.
    const float titleWidth = reef::MeasureLineWidth(
        label->Text(), 44, false, reef::FontFor(label->FontName(), label->PlainText()));
    // On an 860 wide panel a title 200 wide keeps the 460 minimum, one 400 wide gets 550, and 820
    // is the limit. The inner max keeps the upper bound from falling below 460 on narrow panels,
    // which std::clamp requires.
    const float ribbonWidth = std::clamp(titleWidth + 150, 460.0f, std::max(460.0f, size.x - 40));
    RectLayout::Of(ribbon)->SetWidth(ribbonWidth);
    // Unless the ribbon hits its limit, this leaves at least 20 more than the measured title: 400
    // wide gives 550 - 130 = 420.
    RectLayout::Of(text)->SetWidth(ribbonWidth - 130);
    // Overrides the minimum of 26 that AddLabel would derive from size 44 for a "$" title;
    // enabling best fit afterwards also covers a plain title.
    label->SetBestFitSizes(28, 44);  // never wider than the band, whatever the font or language
    label->SetBestFit(true);
    return panel;
}

}  // namespace popup_parts
