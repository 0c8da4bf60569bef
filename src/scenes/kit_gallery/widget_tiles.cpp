// Gallery tiles of the UI widgets.
#include <fmt/format.h>

#include <array>
#include <span>
#include <memory>

#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "scenes/kit_gallery/kit_tiles.h"
#include "scenes/kit_gallery/tile_parts.h"
#include "scenes/templates/popup_parts.h"
#include "platform/services/texture.h"
#include "platform/ui/raw_image.h"
#include "platform/services/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/input_field.h"
#include "ui_widgets/ui_amount_bars.h"
#include "ui_widgets/ui_grid_pattern.h"
#include "ui_widgets/ui_input_counter.h"
#include "ui_widgets/ui_layout_widgets.h"
#include "ui_widgets/ui_screen_fit.h"
#include "ui_widgets/ui_base_tab.h"
#include "ui_widgets/ui_page_view.h"
#include "ui_widgets/ui_color_index.h"
#include "ui_widgets/ui_frame_index.h"
#include "ui_widgets/ui_pivot_index.h"
#include "ui_widgets/ui_position_index.h"
#include "ui_widgets/ui_roll_custom.h"
#include "ui_widgets/ui_roll_number.h"
#include "ui_widgets/ui_sine_color.h"
#include "ui_widgets/ui_switch_child.h"
#include "ui_widgets/ui_text_timer.h"
#include "ui_widgets/ui_text_type.h"

using reef::Color;
using reef::Node;
using reef::Vec2;

namespace kit_gallery {

namespace {

// Shared gold for labels, stars and amounts in this group. It is a compile-time constant, so the
// captureless loop steps below can also use it.
constexpr Color kGold = Color::FromBytes(255, 214, 90);

// The loop sits on the label's own node because the step looks up UIRollNumber on the node it is
// handed. A step is a plain function pointer, so its lambda can capture nothing; this holds for
// the steps of the other tiles too.
void RollNumber(Node* area) {
    Picture(Part("back", area, {0, 0}, {220, 70}), "counter_bg");
    Node* n = Part("number", area, {18, 0}, {180, 60});
    Caption(n, "0", 30, kGold);
    auto* roll = n->AddComponent<UIRollNumber>();
    roll->valueType = UIRollNumber::THOUSAND_SEPARATOR;
    roll->lerpValue = 0.06f;
    Picture(Part("coin", area, {-95, 0}, {48, 48}), "icon_coin");
    // Wave gives 0 … 1, so targets lie between 1000 and 901000. Even the smallest has four digits,
    // enough for a thousands separator to appear.
    AddLoop(n, 2, [](Node& node, int count) {
        node.GetComponent<UIRollNumber>()->targetValue(1000.0f + Wave(count) * 900000.0f);
    });
}

// A slider whose value is rolled towards a target. UIRollCustom gets no pointer to the slider,
// only the kind of component to drive, so both have to sit on `bar`.
void RollCustom(Node* area) {
    Node* bar = Part("bar", area, {0, 0}, {220, 40});
    Picture(bar, "bar_bg");
    Node* fill = Node::Create("fill", bar);
    // Insets of 6 on each side leave a 208 × 28 fill inside the 220 × 40 bar, so the frame stays
    // visible around it.
    reef::RectLayout::GetOrAdd(fill)->Stretch({6, 6}, {-6, -6});
    reef::Image* image = Picture(fill, "bar_fill_green");
    image->SetType(reef::ImageType::Filled);
    auto* slider = bar->AddComponent<reef::Slider>();
    slider->fillRect = reef::RectLayout::Of(fill);
    // The value belongs to the loop, so the player's touches must not move the slider.
    slider->SetInteractable(false);
    auto* roll = bar->AddComponent<UIRollCustom>();
    roll->compType = UIRollCustom::Slider;
    roll->lerpValue = 0.05f;
    // Targets run from 0.1 to 1.0, so some fill stays visible at the lowest one.
    AddLoop(bar, 1.5f, [](Node& node, int count) {
        node.GetComponent<UIRollCustom>()->targetValue(0.1f + Wave(count) * 0.9f);
    });
}

// The dark slots hang under `area`, not under `row`: UISwitchChild works on the children of its
// own node, and a slot there would be counted as a star. Both rows use x = −88, −44, 0, 44, 88, so
// each star lands on its slot.
void SwitchChild(Node* area) {
    for (int i = 0; i < 5; ++i)
        Picture(Part(fmt::format("slot{}", i), area, {-88.0f + i * 44.0f, 0}, {36, 36}), "",
                Color(0, 0, 0, 0.4f));
    Node* row = Part("row", area, {0, 0}, {220, 40});
    for (int i = 0; i < 5; ++i)
        Picture(Part(fmt::format("star{}", i), row, {-88.0f + i * 44.0f, 0}, {40, 40}), "fx_star",
                kGold);
    auto* sw = row->AddComponent<UISwitchChild>();
    sw->mode = UISwitchChild::DISPLAY_COUNT;
    // In DISPLAY_COUNT mode the index is a number of children, not a position. Five stars
    // therefore need six values, 0 … 5, to show the row from empty to full.
    AddLoop(row, 0.5f, [](Node& node, int count) {
        node.GetComponent<UISwitchChild>()->index(count % 6);
    });
}

// The empty sprite name makes Picture draw a plain white rectangle, which leaves the colour to
// UIColorIndex.
void ColorIndex(Node* area) {
    Node* n = Part("swatch", area, {0, 0}, {110, 110});
    Picture(n, "");
    auto* c = n->AddComponent<UIColorIndex>();
    c->colors = {Color::FromBytes(255, 110, 90), Color::FromBytes(255, 214, 90),
                 Color::FromBytes(90, 220, 120), Color::FromBytes(80, 170, 255)};
    // The modulus has to equal the length of `colors`. With four colours at 0.8 seconds a step,
    // the cycle takes 3.2 seconds.
    AddLoop(n, 0.8f, [](Node& node, int count) {
        node.GetComponent<UIColorIndex>()->index(count % 4);
    });
}

void FrameIndex(Node* area) {
    Node* n = Part("toggle", area, {0, 0}, {150, 72});
    reef::Image* image = Picture(n, "toggle_off");
    auto* f = n->AddComponent<UIFrameIndex>();
    // List order gives the index its meaning: 0 is off, 1 is on. The image is built with
    // "toggle_off", so it already agrees with the first step, which sets index 0.
    f->sprites = {popup_parts::UiSprite("toggle_off"), popup_parts::UiSprite("toggle_on")};
    f->targetImage = image;
    AddLoop(n, 1, [](Node& node, int count) {
        node.GetComponent<UIFrameIndex>()->index(count % 2);
    });
}

// The small white mark shows the point the panel is placed at. It is made before the panel and so
// lies beneath it; the panel's alpha of 220 out of 255 lets it shine through.
void PivotIndex(Node* area) {
    Picture(Part("origin", area, {0, 0}, {12, 12}), "", Color::White());
    Node* n = Part("panel", area, {0, 0}, {90, 60});
    Picture(n, "", Color::FromBytes(255, 150, 70, 220));
    auto* p = n->AddComponent<UIPivotIndex>();
    // The four corners in turn, starting at the lower left. A pivot of {0, 0} puts the panel's
    // lower left corner on its position, {1, 1} its upper right one.
    p->pivots = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    AddLoop(n, 0.8f, [](Node& node, int count) {
        node.GetComponent<UIPivotIndex>()->index(count % 4);
    });
}

void PositionIndex(Node* area) {
    Node* n = Part("coin", area, {0, 0}, {50, 50});
    Picture(n, "icon_coin");
    auto* p = n->AddComponent<UIPositionIndex>();
    // Corners of a 160 × 80 rectangle, clockwise from the upper left. The 50-unit coin reaches at
    // most 105 sideways and 65 up or down, which stays inside the 240 × 150 tile.
    p->postions = {{-80, 40, 0}, {80, 40, 0}, {80, -40, 0}, {-80, -40, 0}};
    AddLoop(n, 0.6f, [](Node& node, int count) {
        node.GetComponent<UIPositionIndex>()->index(count % 4);
    });
}


// Two timers with different ways of starting: the upper one starts by itself, the lower one is
// started by the loop.
void TextTimer(Node* area) {
    Picture(Part("clock", area, {-80, 0}, {56, 56}), "icon_clock");
    Node* n = Part("timer", area, {25, 0}, {180, 60});
    Caption(n, "", 26, Color::White());
    auto* t = n->AddComponent<UITextTimer>();
    t->timeType = UITextTimer::TIMER_MS;
    // 3725.5 seconds is 1 hour, 2 minutes and 5.5 seconds. The loop below drives the other timer,
    // so nothing in this tile restarts this one.
    t->targetTimer = 3725.5f;
    t->activeAtStart = true;
    Node* share = Part("share", area, {25, -45}, {180, 40});
    Caption(share, "", 24, kGold);
    auto* p = share->AddComponent<UITextTimer>();
    p->timeType = UITextTimer::PERCENTAGE;
    // The loop period equals the 5 seconds handed to StartTimer, so the percentage begins again
    // just as its run ends. Change both numbers together.
    AddLoop(share, 5, [](Node& node, int) { node.GetComponent<UITextTimer>()->StartTimer(5); });
}

void TextType(Node* area) {
    Node* n = Part("typed", area, {0, 0}, {220, 120});
    reef::TextLabel* label = Caption(n, "", 26, Color::White());
    label->SetAlignment(reef::TextAnchor::MiddleLeft);
    // Automatic start is off because the first step, at count 0, supplies the text itself; the
    // label is still empty at this point.
    n->AddComponent<UITextType>()->activeAtStart = false;
    // The same text is typed afresh every 4 seconds. It mixes rich-text tags with a [speed=0.15]
    // mark, so one run shows both, next to the 0.08 passed for the call.
    AddLoop(n, 4, [](Node& node, int) {
        node.GetComponent<UITextType>()->SetText(
            "欢迎来到<color=#FFD700FF>海底</color>！[speed=0.15]<b>合成</b>更大的鱼", 0.08f);
    });
}

// A row of `count` images named "<name>0" … `step` apart, held to the left edge of `parent`
// `margin` in.
Node* SlotRow(Node* parent, const char* name, int count, float step, float margin,
              const char* sprite, Color c) {
    // The row is a direct child of `parent` and is named after its images. The caller gets it back
    // to fetch the UISwitchChild added below.
    Node* row = Node::Create(name, parent);
    reef::RectLayout::GetOrAdd(row)->Place({0, 0.5f}, {margin, 0},
                                           {step * count, 40});
    // Offsets are counted from the row's centre. For six images 32 apart they are −80, −48, −16,
    // 16, 48 and 80; each image is 26 square, which leaves a gap of 6.
    for (int i = 0; i < count; ++i)
        Picture(Part(fmt::format("{}{}", name, i), row, {(i - (count - 1) * 0.5f) * step, 0},
                     {step - 6, step - 6}),
                sprite, c);
    // With DISPLAY_COUNT the owner sets how many images show by one number, without touching the
    // images.
    auto* sw = row->AddComponent<UISwitchChild>();
    sw->mode = UISwitchChild::DISPLAY_COUNT;
    return row;
}

// Two rows of the same geometry lie on one bar: dark slots for the maximum and gold stars for the
// current amount. The stars are made second so that they cover the slots.
void AmountBar(Node* area) {
    Node* bar = Part("bar", area, {-110, 0}, {220, 44});
    // Moving the pivot to the left edge turns x = −110 from the bar's centre into its left end, so
    // the 220-wide bar spans −110 … 110. A change of width then moves the right end only.
    reef::RectLayout::Of(bar)->SetPivot({0, 0.5f});
    Picture(bar, "bar_bg");
    Node* amount = SlotRow(bar, "slot", 6, 32, 14, "", Color(0, 0, 0, 0.45f));
    Node* filled = SlotRow(bar, "gem", 6, 32, 14, "fx_star", kGold);
    auto* b = bar->AddComponent<UIAmountBar>();
    b->amountSwitchChild = amount->GetComponent<UISwitchChild>();
    b->indexSwitchChild = filled->GetComponent<UISwitchChild>();
    // These follow from the rows above: 28 is the margin of 14 on both sides and 32 is the slot
    // step. For six slots 28 + 6 × 32 = 220, the width the bar is built with. Change them together
    // with the SlotRow arguments.
    b->minWidth = 28;
    b->offsetWidth = 32;
    b->maxCountLimit = 6;
    AddLoop(bar, 0.6f, [](Node& node, int count) {
        auto* b = node.GetComponent<UIAmountBar>();
        // Division and remainder come before the sum: counts 0 … 6 give a maximum of 3, 7 … 13
        // give 4, 21 … 27 give 6, and 28 starts again at 3. It stays within maxCountLimit, and the
        // current count runs through 0 … 6 during each maximum.
        b->maxCount(3 + count / 7 % 4);
        b->curCount(count % 7);
    });
}

// A backdrop with two filled layers named "back", "bar1" and "bar2" under `area`.
Node* TwoLayerBar(Node* area, Vec2 at, Color first, Color second) {
    // Callers put their component on the returned backdrop and find the layers by the names "bar1"
    // and "bar2", so renaming one breaks their unchecked lookups.
    Node* back = Part("back", area, at, {220, 36});
    Picture(back, "", Color(0, 0, 0, 0.6f));
    for (int i = 0; i < 2; ++i) {
        // "bar2" is made last and so lies over "bar1". At 212 × 28 both leave a border of 4 around
        // them in the 220 × 36 backdrop.
        Node* n = Part(i == 0 ? "bar1" : "bar2", back, {0, 0}, {212, 28});
        reef::Image* img = Picture(n, "", i == 0 ? first : second);
        img->SetType(reef::ImageType::Filled);
    }
    return back;
}

// The component needs both layers before it can work, so the two images are handed over here,
// ahead of the loop that moves `progress`.
void AmountLerpBar(Node* area) {
    Node* back = TwoLayerBar(area, {0, 0}, Color::White(), Color::FromBytes(255, 214, 90));
    auto* lerp = back->AddComponent<UIAmountLerpBar>();
    lerp->mColorBar1 = back->FindChild("bar1")->GetComponent<reef::Image>();
    lerp->mColorBar2 = back->FindChild("bar2")->GetComponent<reef::Image>();
    // Odd counts give 0.35 … 0.55 and even ones 0.7 … 1.0, so the bar swings down and up by at
    // least 0.15 each time. The offset of 1.0 brings the first repeat after 0.5 seconds.
    AddLoop(back, 1.5f, [](Node& node, int count) {
        node.GetComponent<UIAmountLerpBar>()->progress = count % 2 ? 0.35f + Wave(count) * 0.2f
                                                                    : 0.7f + Wave(count) * 0.3f;
    }, 1.0f);
}

void ProgressAmount(Node* area) {
    // Both layers start plain white; the tile itself gives them no other colour.
    Node* back = TwoLayerBar(area, {0, 0}, Color::White(), Color::White());
    auto* p = back->AddComponent<UIProgressAmount>();
    p->imageBg = back->GetComponent<reef::Image>();
    p->imageBottom = back->FindChild("bar1")->GetComponent<reef::Image>();
    p->imageTop = back->FindChild("bar2")->GetComponent<reef::Image>();
    // Equal to the first entry of `steps`, so the call at count 0 leaves the value unchanged and
    // the first movement comes 1.2 seconds later.
    p->progress = 0.6f;
    AddLoop(back, 1.2f, [](Node& node, int count) {
        // The order mixes kinds of change: a large drop from 0.6 to 0.15, a small one to 0.1, a
        // large rise to 0.85, then a drop to 0.45 before the cycle returns to 0.6.
        const float steps[] = {0.6f, 0.15f, 0.1f, 0.85f, 0.45f};
        node.GetComponent<UIProgressAmount>()->progress = steps[count % 5];
    });
}

// Diagonal stripes that tile seamlessly (made once, at build time).
std::shared_ptr<const reef::Texture> Stripes() {
    // A function-local static is initialised once, on the first call, and then lives until the
    // program ends. Building the gallery again reuses the same texture.
    static std::shared_ptr<const reef::Texture> tex = [] {
        auto t = std::make_shared<reef::Texture>();
        t->name = "kit/stripes";
        t->width = 64;
        t->height = 16;
        // Four bytes per pixel, in rows of 64. The pixel at (x, y) starts at byte (y * 64 + x) *
        // 4.
        t->pixels.resize(64 * 16 * 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = &t->pixels[(y * 64 + x) * 4];
                // The pattern repeats when x + y grows by 32, half of it light and half dark. A
                // width of 64 is two whole periods, so the right edge joins the left: x = 63 in
                // row 0 is dark, and x = 64 would be light like x = 0.
                const bool light = (x + y) % 32 < 16;
                p[0] = light ? 120 : 60, p[1] = light ? 230 : 170, p[2] = light ? 255 : 230;
                p[3] = 255;
            }
        return t;
    }();
    return tex;
}

void AnimateBar(Node* area) {
    Node* back = Part("back", area, {0, 0}, {220, 36});
    Picture(back, "", Color(0, 0, 0, 0.6f));
    Node* n = Node::Create("stripes", back);
    auto* rect = reef::RectLayout::GetOrAdd(n);
    // Anchors on opposite corners tie the size to the backdrop, and the delta of −8 makes it 212 ×
    // 28. With the pivot at the left middle, x = 4 gives a border of 4 on both ends, and a change
    // of width keeps the left end in place.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({-8, -8});
    rect->SetAnchoredPosition({4, 0});
    auto* raw = n->AddComponent<reef::RawImage>();
    raw->SetTexture(Stripes());
    // Four repeats across and one in height. One is enough because the stripes join sideways: 16
    // rows are half a period, so a second row of tiles would swap light and dark at the seam.
    raw->SetUvRect({0, 0, 4, 1});
    raw->SetRaycastTarget(false);
    auto* bar = back->AddComponent<UIAnimateBar>();
    bar->m_barUI = raw;
    bar->m_speed = 0.02f;
    bar->m_fillAmount = 0.7f;
    // `m_fillAmount` above is the starting state; from count 0 on, the targets are 0.3 … 1.0.
    AddLoop(back, 1.5f, [](Node& node, int count) {
        node.GetComponent<UIAnimateBar>()->FillAmount(0.3f + Wave(count) * 0.7f);
    });
}

// A chain of three: the loop sets the roll's target, the roll drives the slider on the same node,
// and the pin reads that slider. The pin is a child of `area`, 40 units above the bar, and knows
// the slider through the pointer alone.
void SliderPin(Node* area) {
    Node* bar = Part("slider", area, {0, -10}, {200, 24});
    Picture(bar, "bar_bg");
    Node* fillArea = Part("area", bar, {0, 0}, {188, 14});
    Node* fill = Node::Create("fill", fillArea);
    // A size delta of zero makes the fill exactly as large as the span between its anchors, so it
    // adds no overhang to the 188 × 14 fill area.
    reef::RectLayout::GetOrAdd(fill)->SetSizeDelta({0, 0});
    Picture(fill, "bar_fill");
    auto* slider = bar->AddComponent<reef::Slider>();
    slider->fillRect = reef::RectLayout::Of(fill);
    slider->SetInteractable(false);
    auto* roll = bar->AddComponent<UIRollCustom>();
    roll->compType = UIRollCustom::Slider;
    roll->lerpValue = 0.04f;
    Node* pin = Part("pin", area, {0, 30}, {48, 48});
    Picture(pin, "icon_coin");
    pin->AddComponent<UISliderPin>()->slider = slider;
    AddLoop(bar, 1.6f, [](Node& node, int count) {
        node.GetComponent<UIRollCustom>()->targetValue(Wave(count));
    });
}


// Sprites are named by the bare level number, so level 11 asks for "11". A missing atlas is
// accepted quietly and gives null, which the page view passes straight on to SetSprite.
std::shared_ptr<const reef::Sprite> FishIcon(int level) {
    auto atlas = reef::Resources::LoadAtlas("atlas/fish_icons", reef::IfMissing::Quiet);
    return atlas ? atlas->GetSprite(std::to_string(level)) : nullptr;
}

// A row of `count` dots named "dot0" … under `parent`.
Node* DotRow(Node* parent, Vec2 at, int count) {
    // Dots are centred on the row 24 apart: for five of them x is −48, −24, 0, 24 and 48. The
    // picture sits one level down in a child named "image", leaving the dot node itself as a bare
    // 20-unit box.
    Node* row = Part("dots", parent, at, {count * 24.0f, 20});
    for (int i = 0; i < count; ++i) {
        Node* d = Part(fmt::format("dot{}", i), row, {(i - (count - 1) * 0.5f) * 24, 0}, {20, 20});
        Picture(Part("image", d, {0, 0}, {16, 16}), "fx_bubble");
    }
    return row;
}

// Pages are made from a template by UIPageView, so this builder sets up the clipped view, the
// empty content, the template and the dots, and leaves the fish pictures to the first loop step.
void PageView(Node* area) {
    Node* view = Part("view", area, {0, 12}, {220, 110});
    Picture(view, "", Color(0, 0, 0, 0.35f));
    view->AddComponent<reef::RectMask>();
    Node* contentNode = Node::Create("content", view);
    auto* c = reef::RectLayout::GetOrAdd(contentNode);
    c->Place({0, 0.5f}, {0, 0}, {220, 110});
    // Content and view share their left edge, so scrolling offsets are measured from there.
    c->SetPivot({0, 0.5f});
    Node* page = Part("page", view, {0, 0}, {220, 110});
    Node* icon = Part("icon", page, {0, 0}, {96, 96});
    Picture(icon, "");
    // The template stays inactive and outside `content`, so it is neither seen nor met when the
    // first step walks the content's children.
    page->SetActive(false);
    auto* scroll = view->AddComponent<reef::ScrollView>();
    scroll->content = c;
    scroll->vertical = false;
    scroll->inertia = false;
    auto* pv = view->AddComponent<UIPageView>();
    pv->content = c;
    pv->cellTemplate = page;
    // Four pages; the remainder in the loop step has to use the same number.
    pv->cellTemplateFillCount = 4;
    Node* dots = DotRow(area, {0, -60}, 2);
    // DotRow sizes the row for two dots. It is widened to 200 here so the centring layout has
    // room: four dots of 20 with gaps of 4 need 92.
    reef::RectLayout::Of(dots)->SetSize({200, 20});
    auto* flow = dots->AddComponent<reef::HorizontalLayout>();
    flow->spacing = 4;
    flow->childAlignment = reef::TextAnchor::MiddleCenter;
    pv->mPageHandle = dots->AddComponent<UIPageHandle>();
    // The first loop step calls InitPage itself, so the component is told to leave that to its
    // owner. Dropping either half would upset the order the step relies on.
    pv->manualInit = true;
    AddLoop(view, 1.2f, [](Node& node, int count) {
        auto* pv = node.GetComponent<UIPageView>();
        // InitPage comes first because the loop below walks the pages under `content`. They get
        // fish 3, 11, 19 and 27 from i * 8 + 3. The early return keeps this step from also turning
        // a page.
        if (count == 0) {
            pv->InitPage(0, 0);
            Node* pages = pv->content->GetNode();
            for (int i = 0; i < pages->ChildCount(); ++i)
                pages->Child(i)->FindChild("icon")->GetComponent<reef::Image>()->SetSprite(
                    FishIcon(i * 8 + 3));
            return;
        }
        // Counting on from the current page, not from `count`, lets the demonstration carry on
        // from wherever the view stands; page 3 is followed by 0.
        pv->PageTo((pv->page() + 1) % 4);
    }, 0.6f);
}

void PageHandle(Node* area) {
    Node* row = DotRow(area, {0, 0}, 5);
    reef::RectLayout::Of(row)->SetSize({200, 40});
    // The five dots span 116 units, so a scale of 1.8 makes them about 209 wide, which still fits
    // the 240-unit tile.
    row->SetLocalScale({1.8f, 1.8f, 1});
    auto* h = row->AddComponent<UIPageHandle>();
    AddLoop(row, 0.7f, [](Node& node, int count) {
        auto* h = node.GetComponent<UIPageHandle>();
        // The handle is told of its five dots once, at count 0, and in the same step before the
        // first ToggleTab. Later steps only move the selection.
        if (count == 0) h->Init(0, 5);
        h->ToggleTab(count % 5);
    });
    (void)h;
}

// The smallest tab row: the selected tab shows "tab_on", the others "tab_off".
class KitTabRow : public UIBaseTab {
    REEF_COMPONENT(KitTabRow)
  public:
    // The selection logic stays in UIBaseTab; this override turns its result into a picture. It
    // looks at the tab node itself, so the caption in the child is left alone, and a tab without
    // an Image is passed over.
    void UpdateTabState(Node& obj, bool isSelected) override {
        if (auto* img = obj.GetComponent<reef::Image>())
            img->SetSprite(popup_parts::UiSprite(isSelected ? "tab_on" : "tab_off"));
    }
};

// The tabs are children of the node that carries KitTabRow, centred at −72, 0 and 72; at 68 wide
// they leave gaps of 4.
void BaseTab(Node* area) {
    Node* row = Part("tabs", area, {0, 0}, {220, 60});
    const char* names[] = {"鱼", "龙", "宝"};
    for (int i = 0; i < 3; ++i) {
        Node* tab = Part(fmt::format("tab{}", i), row, {-72.0f + i * 72, 0}, {68, 52});
        Picture(tab, "tab_off");
        Caption(Part("text", tab, {0, 2}, {68, 52}), names[i], 26, Color::White());
    }
    auto* tabs = row->AddComponent<KitTabRow>();
    AddLoop(row, 0.9f, [](Node& node, int count) {
        auto* tabs = node.GetComponent<KitTabRow>();
        // Init runs once, ahead of the first ToggleTab, so the row is set up before a tab is
        // chosen.
        if (count == 0) tabs->Init();
        tabs->ToggleTab(count % 3);
    });
    (void)tabs;
}

// Shows which button of the group reported last.
class KitGroupEcho : public reef::Component {
    REEF_COMPONENT(KitGroupEcho)
  public:
    // The label is sought on the component's own node, so KitGroupEcho belongs on the node that
    // Caption was called for. Without a label the call does nothing.
    void Show(std::string name) {
        if (auto* t = GetComponent<reef::TextLabel>()) t->SetText(name);
    }
};

// A click travels from the step through the child's button and the group's OnButtonDown to
// KitGroupEcho::Show, which writes the name. In Name mode the node names "shop", "map" and "set"
// are what gets reported.
void ButtonGroup(Node* area) {
    Node* group = Part("group", area, {0, 20}, {220, 60});
    const char* sprites[] = {"btn_shop", "btn_map", "btn_set"};
    const char* names[] = {"shop", "map", "set"};
    for (int i = 0; i < 3; ++i) Picture(Part(names[i], group, {-72.0f + i * 72, 0}, {60, 60}), sprites[i]);
    auto* g = group->AddComponent<UIButtonGroup>();
    g->mode = UIButtonGroup::Name;
    Node* echo = Part("echo", area, {0, -45}, {220, 48});
    Caption(echo, "", 26, kGold);
    g->OnButtonDown.Bind(echo->AddComponent<KitGroupEcho>(), &KitGroupEcho::Show);
    // The tile adds no Button of its own, yet the step clicks one unchecked, so it relies on
    // UIButtonGroup having supplied them. The echo label is kept out of `group` so that child
    // indices 0 … 2 are the three pictures.
    AddLoop(group, 0.8f, [](Node& node, int count) {
        node.Child(count % 3)->GetComponent<reef::Button>()->Click();
    });
}

// The dark 80 × 140 box plays the screen. The green panel starts out covering it fully, so any
// inset that UISafeArea applies shows as a dark edge. There is no loop here.
void SafeArea(Node* area) {
    Node* screen = Part("screen", area, {0, 0}, {80, 140});
    Picture(screen, "", Color(0, 0, 0, 0.6f));
    Node* panel = Node::Create("panel", screen);
    reef::RectLayout::GetOrAdd(panel)->Stretch();
    Picture(panel, "", Color::FromBytes(90, 220, 120, 200));
    panel->AddComponent<UISafeArea>();
    Caption(Part("ratio", area, {70, 0}, {90, 60}), "安全区", 24, kGold);
}

void CanvasFit(Node* area) {
    Node* n = Part("fit", area, {0, 0}, {220, 60});
    auto* fit = n->AddComponent<UICanvasFit>();
    Caption(n, "", 24, Color::White());
    (void)fit;
    // The flag is read again every second instead of once at build time, so the caption follows if
    // the fit changes while the gallery is open.
    AddLoop(n, 1, [](Node& node, int) {
        const bool matched = node.GetComponent<UICanvasFit>()->isMatchedHeightFull;
        node.GetComponent<reef::TextLabel>()->SetText(matched ? "按高度适配" : "按宽度适配");
    });
}

// The nine cells are piled up at the centre, as their places come from the pattern. A 3 × 3
// pattern needs no more than nine, and a grid size of 36 leaves 6 units between cells of 30.
void GridPattern(Node* area) {
    Node* g = Part("grid", area, {0, 0}, {10, 10});
    for (int i = 0; i < 9; ++i) Picture(Part(fmt::format("cell{}", i), g, {0, 0}, {30, 30}), "fx_star", kGold);
    g->AddComponent<UIGridPattern>()->gridSize = 36;
    AddLoop(g, 1, [](Node& node, int count) {
        const char* patterns[] = {"111,000,111", "010,111,010", "101,010,101", "1a1,111"};
        // Commas separate the rows of a pattern. The fourth is the one loaded with 90 as the
        // second argument; the others pass 0.
        node.GetComponent<UIGridPattern>()->LoadFromData(patterns[count % 4], count % 4 == 3 ? 90 : 0);
    });
}

// One coin is built and the rest is left to UILayoutFill. Five coins of 40 with four gaps of 4
// take 216 of the row's 220 units, so a larger maxCount would need a wider row.
void LayoutFill(Node* area) {
    Node* row = Part("row", area, {0, 0}, {220, 50});
    Picture(Part("coin", row, {0, 0}, {40, 40}), "icon_coin");
    auto* flow = row->AddComponent<reef::HorizontalLayout>();
    flow->spacing = 4;
    flow->childAlignment = reef::TextAnchor::MiddleCenter;
    row->AddComponent<UILayoutFill>()->maxCount = 5;
}

void DisplayList(Node* area) {
    Node* list = Part("list", area, {0, 0}, {220, 60});
    const char* sprites[] = {"icon_coin", "icon_cash", "icon_redpacket", "icon_speed"};
    for (int i = 0; i < 4; ++i) Picture(Part(fmt::format("i{}", i), list, {-81.0f + i * 54, 0}, {48, 48}), sprites[i]);
    list->AddComponent<UIDisplayList>();
    AddLoop(list, 0.7f, [](Node& node, int count) {
        // Two of the four icons, always two places apart: {0, 2}, {1, 3}, {2, 0}, {3, 1}. The span
        // points at this local array, so it is valid for the length of the call only.
        const int shown[2] = {count % 4, (count + 2) % 4};
        node.GetComponent<UIDisplayList>()->SetDisplay(std::span<const int>(shown));
    });
}

// The panel is made before the button, so the button lies on top of it. `minSize` of 40 matches
// the button's height.
void DropList(Node* area) {
    Node* root = Part("drop", area, {0, 0}, {220, 150});
    Node* panel = Node::Create("panel", root);
    auto* r = reef::RectLayout::GetOrAdd(panel);
    r->Place({0.5f, 1}, {0, -10}, {160, 130});
    Picture(panel, "panel_inner");
    Node* button = Part("toggle", root, {0, 50}, {150, 40});
    Picture(button, "btn_yellow");
    auto* b = button->AddComponent<reef::Button>();
    auto* d = root->AddComponent<UIDropList>();
    d->contentArea = r;
    d->m_Button = b;
    d->minSize = 40;
    // Clicking the real button takes the same path as a player's touch. The click at count 0 comes
    // at once, the next after 0.6 seconds, then one every 1.2 seconds.
    AddLoop(root, 1.2f, [](Node& node, int) {
        node.FindChild("toggle")->GetComponent<reef::Button>()->Click();
    }, 0.6f);
}

// No loop is needed: the component runs on its own period. It is given the image to colour
// explicitly, through Picture's return value.
void SineColor(Node* area) {
    Node* gem = Part("gem", area, {0, 0}, {90, 90});
    auto* pulse = gem->AddComponent<UISineColor>();
    pulse->graphic = Picture(gem, "fx_star");
    pulse->currentColor = Color::White();
    pulse->targetColor = Color::FromBytes(255, 90, 120);
    pulse->period = 1.5f;
}

// The names "add" and "sub" matter, since the loop step finds the buttons by them. The number is
// shown through the input field, whose text label has to be set before the counter uses it.
void InputCounter(Node* area) {
    Node* root = Part("spinner", area, {0, 0}, {220, 60});
    Node* minus = Part("sub", root, {-80, 0}, {50, 50});
    Picture(minus, "btn_grey");
    Caption(Part("t", minus, {0, 2}, {50, 50}), "-", 30);
    Node* plus = Part("add", root, {80, 0}, {50, 50});
    Picture(plus, "btn_green");
    Caption(Part("t", plus, {0, 2}, {50, 50}), "+", 30);
    Node* field = Part("field", root, {0, 0}, {100, 50});
    Picture(field, "", Color(0, 0, 0, 0.5f));
    reef::TextLabel* label = Caption(Part("text", field, {0, 0}, {100, 50}), "", 28, kGold);
    auto* input = field->AddComponent<reef::InputField>();
    input->textComponent = label;
    input->contentType = reef::InputField::ContentType::IntegerNumber;
    auto* c = root->AddComponent<UIInputCounter>();
    c->numberField = input;
    c->buttonLeft = minus->AddComponent<reef::Button>();
    c->buttonRight = plus->AddComponent<reef::Button>();
    c->max = 20;
    c->_counter = 7;
    // Six steps press "add" four times and "sub" twice. With one per click the first round goes
    // from 7 up to 11 and back to 9, so the value climbs by 2 a round until it meets the maximum
    // of 20.
    AddLoop(root, 0.5f, [](Node& node, int count) {
        node.FindChild(count % 6 < 4 ? "add" : "sub")->GetComponent<reef::Button>()->Click();
    });
}

// The order here is the order within the gallery, and the array's size follows from the list.
// Inserting an entry shifts the number of the tiles after it, which scripts use in "//tile<N>".
constexpr std::array kTiles{
    KitTile{"UIRollNumber", RollNumber},   KitTile{"UIRollCustom", RollCustom},
    KitTile{"UISwitchChild", SwitchChild}, KitTile{"UIColorIndex", ColorIndex},
    KitTile{"UIFrameIndex", FrameIndex},   KitTile{"UIPivotIndex", PivotIndex},
    KitTile{"UIPositionIndex", PositionIndex},
    KitTile{"UITextTimer", TextTimer},     KitTile{"UITextType", TextType},
    KitTile{"UIAmountBar", AmountBar},     KitTile{"UIAmountLerpBar", AmountLerpBar},
    KitTile{"UIProgressAmount", ProgressAmount}, KitTile{"UIAnimateBar", AnimateBar},
    KitTile{"UISliderPin", SliderPin},
    KitTile{"UIPageView", PageView},       KitTile{"UIPageHandle", PageHandle},
    KitTile{"UIBaseTab", BaseTab},         KitTile{"UIButtonGroup", ButtonGroup},
    KitTile{"UISafeArea", SafeArea},       KitTile{"UICanvasFit", CanvasFit},
    KitTile{"UIGridPattern", GridPattern}, KitTile{"UILayoutFill", LayoutFill},
    KitTile{"UIDisplayList", DisplayList}, KitTile{"UIDropList", DropList},
    KitTile{"UIInputCounter", InputCounter}, KitTile{"UISineColor", SineColor},
};

}  // namespace

// The span looks into a constant with static storage, so callers may keep it for the whole run.
std::span<const KitTile> WidgetTiles() { return kTiles; }

}  // namespace kit_gallery
