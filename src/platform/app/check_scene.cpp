/*
 * Builds a fixed UI scene out of atlas sprites, labels, a skeletal figure and a particle burst,
 * and puts its builder in the scene registry. BuildCheck creates the canvas and passes nodes on to
 * BuildBars and BuildIcons; they place nodes with Box and then attach drawing components through
 * AddImage and AddText. Sprites are looked up by name and may come back null, in which case the
 * node is still created and only its picture is absent. CheckButton links the pointer path to the
 * scene: it holds handles to the status and badge nodes and changes both on a click.
 */
#include "platform/app/check_scene.h"

#include <fmt/format.h>

#include "platform/app/app_main.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/fx/fx.h"
#include "platform/services/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text_label.h"

namespace reef {

namespace {

std::shared_ptr<const SpriteAtlas> UiAtlas() {
    return Resources::LoadAtlas("atlas/ui", IfMissing::Quiet);
}

// A null atlas gives a null sprite, and callers hand the result straight to AddImage without
// testing it.
std::shared_ptr<const Sprite> UiSprite(std::string_view name) {
    auto atlas = UiAtlas();
    return atlas ? atlas->GetSprite(name) : nullptr;
}

// A node with a rect placed `position` from its parent's centre, sized `size`.
Node* Box(std::string_view name, Node* parent, Vec2 position, Vec2 size) {
    Node* n = Node::Create(name, parent);
    RectLayout::GetOrAdd(n)->Place({0.5f, 0.5f}, position, size);
    return n;
}

Image* AddImage(Node* n, std::shared_ptr<const Sprite> sprite, Color color = Color::White()) {
    auto* img = n->AddComponent<Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(color);
    return img;
}

using Label = TextLabel;
// wrapLeft switches two settings together: upper-left alignment with wrapping, or centred text
// that may run past its rect.
Label* AddText(Node* n, std::string_view text, int size, Color color, bool wrapLeft = false) {
    auto* t = n->AddComponent<TextLabel>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(wrapLeft ? TextAnchor::UpperLeft : TextAnchor::MiddleCenter);
    t->SetHorizontalMode(wrapLeft ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow);
    // Labels do not take part in pointer hits, so one lying over the button leaves the click to
    // what is beneath it.
    t->SetRaycastTarget(false);
    return t;
}
void SetLabel(Label* t, std::string text) {
    if (t) t->SetText(text);
}

// The check button: a click (through the UI's pointer events) counts into the status
// label and shows the badge.
class CheckButton final : public Component, public IClickHandler {
    REEF_COMPONENT(CheckButton)
  public:
    // Both handles are resolved and tested for null on each click, so losing one node does not
    // stop the other from being updated.
    Handle<Node> status;
    Handle<Node> badge;
    int clicks = 0;
    // The counter goes up before the text is made, so the first click shows 1. The badge is only
    // switched on here; later clicks leave it on.
    void OnPointerClick(const PointerEvent&) override {
        ++clicks;
        Log::Info("check scene: button clicked ({})", clicks);
        if (Node* s = status.Get())
            SetLabel(s->GetComponent<Label>(), fmt::format("已点击 {} 次", clicks));
        if (Node* b = badge.Get()) b->SetActive(true);
    }
    // A handle field added to this class must be listed here too, or the visitor does not see it.
    void DeclareRefs(RefVisitor& v) override { v(status), v(badge); }
};

// The arrays run in parallel: index i picks one bar's amount, method, place, size and colour, so
// another bar needs an entry in each array and a higher loop bound. Positions count from the
// centre of the node passed in.
void BuildBars(Node* root) {
    const float fills[3] = {0.7f, 0.4f, 0.65f};
    const FillMethod methods[3] = {FillMethod::Horizontal, FillMethod::Vertical,
                                   FillMethod::Radial360};
    const Vec2 at[3] = {{-220, 200}, {140, 160}, {360, 160}};
    const Vec2 size[3] = {{480, 56}, {80, 200}, {200, 200}};
    const Color colors[3] = {Color::FromBytes(255, 196, 40), Color::FromBytes(90, 220, 120),
                             Color::FromBytes(80, 170, 255)};
    for (int i = 0; i < 3; ++i) {
        Node* back = Box(fmt::format("barBack{}", i), root, at[i], size[i]);
        AddImage(back, nullptr, Color(0, 0, 0, 0.45f));
        // The fill is a child of its back with the same size and no offset, so the two rects
        // coincide. How much of it shows comes from the fill amount, not from the rect.
        Node* fill = Box(fmt::format("bar{}", i), back, {0, 0}, size[i]);
        Image* img = AddImage(fill, i == 2 ? UiSprite("fx_glow") : nullptr, colors[i]);
        img->SetType(ImageType::Filled);
        img->SetFillMethod(methods[i]);
        img->SetFillAmount(fills[i]);
    }
    // A sliced bar: the atlas's bar sprites stretched with their borders kept.
    Node* back = Box("slicedBack", root, {-220, 110}, {480, 44});
    Image* b = AddImage(back, UiSprite("bar_bg"));
    b->SetType(ImageType::Sliced);
    // Here the length comes from the rect instead. The back spans -240 to 240; the fill spans -68
    // - 166 = -234 to -68 + 166 = 98, which leaves 6 units at the left and (44 - 32) / 2 = 6 above
    // and below. Changing the width means moving the centre by half the change to keep the left
    // edge.
    Node* fill = Box("slicedFill", back, {-68, 0}, {332, 32});
    Image* f = AddImage(fill, UiSprite("bar_fill_green"));
    f->SetType(ImageType::Sliced);
}

void BuildIcons(Node* root) {
    auto icons = Resources::LoadAtlas("atlas/fish_icons", IfMissing::Quiet);
    for (int i = 0; i < 5; ++i) {
        // Centres fall at x = -400, -200, 0, 200 and 400; with icons 150 wide that leaves gaps of
        // 50.
        Node* n = Box(fmt::format("icon{}", i), root, {-400.0f + i * 200.0f, -80}, {150, 150});
        // The sprite names are the texts "0", "7", "14", "21" and "28".
        AddImage(n, icons ? icons->GetSprite(std::to_string(i * 7)) : nullptr);
        if (i == 3) n->AddComponent<UIEffect>()->SetEffectFactor(1);  // greyed out
        if (i == 4) {
            auto* e = n->AddComponent<UIEffect>();  // flashed half-way to white
            e->SetFlashColor(Color::White());
            e->SetColorFactor(0.5f);
        }
        if (i == 1) n->SetLocalEuler({0, 0, 20});  // a turned image
    }
}

// The scene argument is unused, since the nodes hang from the canvas node. Scripts find nodes by
// the names given here, so renaming one breaks the paths listed in the header.
void BuildCheck(Scene&) {
    Canvas* canvas = Canvas::Create("Canvas");
    Node* root = canvas->GetNode();

    Node* bg = Node::Create("bg", root);
    RectLayout::GetOrAdd(bg)->Stretch();
    auto bgSprite = Resources::LoadSprite("ui/bg_main", IfMissing::Quiet);
    // White leaves the picture's own colours alone; without a picture the image gets a plain blue.
    AddImage(bg, bgSprite, bgSprite ? Color::White() : Color::FromBytes(20, 70, 120));

    Node* title = Box("title", root, {0, 850}, {1000, 120});
    AddText(title, "引擎检查场景", 72, Color::White());
    Node* sub = Box("subtitle", root, {0, 755}, {1000, 70});
    AddText(sub, "图片 · 填充 · <color=#FFD700>彩色文字</color> · 粒子 · 骨骼", 40,
            Color::FromBytes(220, 240, 255));

    Node* panel = Box("panel", root, {0, 420}, {1000, 560});
    Image* p = AddImage(panel, UiSprite("panel"), Color(1, 1, 1, 0.9f));
    p->SetType(ImageType::Sliced);
    // The bars are placed relative to the panel, whose centre is at y = 420, so a bar at y = 160
    // ends up at 580 on the canvas.
    BuildBars(panel);
    Node* wrapped = Box("wrapped", panel, {0, -130}, {880, 220});
    AddText(wrapped, "这一段文字很长，需要在方框里自动换行，并且保持左对齐。Long words wrap too.",
            36, Color::FromBytes(60, 40, 20), true);

    BuildIcons(root);

    // A group at half alpha, and a mask that clips an image that overflows it.
    Node* group = Box("group", root, {-300, -330}, {360, 200});
    group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    AddImage(group, UiSprite("panel_inner"), Color::FromBytes(255, 90, 90))
        ->SetType(ImageType::Sliced);
    AddText(Box("groupText", group, {0, 0}, {360, 200}), "半透明", 56, Color::White());
    Node* mask = Box("mask", root, {220, -330}, {360, 200});
    AddImage(mask, nullptr, Color(0, 0, 0, 0.35f));
    mask->AddComponent<RectMask>();
    // The mask reaches 180 units sideways and 100 up from its centre. The image spans x from -30
    // to 270 and y from -90 to 210, so it sticks out by 90 at the right and 110 at the top.
    AddImage(Box("clipped", mask, {120, 60}, {300, 300}), UiSprite("light_rays"),
             Color::FromBytes(255, 240, 120));

    // The skeletal figure and a particle burst.
    SkeletonFactory::LoadSkeletonData("Lv_5_ske");
    SkeletonFactory::LoadTextureAtlas("Lv_5_tex");
    Node* fishSpot = Box("fishSpot", root, {-200, -600}, {400, 300});
    // The skeleton and texture data are loaded first because the armature is built from them by
    // name. A null result leaves fishSpot empty, and then there is no "fish" node to find.
    if (ArmatureDisplay* fish = SkeletonFactory::BuildArmature("Armature", "Lv_5", fishSpot)) {
        fish->GetNode()->SetName("fish");
        fish->Play("run");
    }
    Node* burst = Box("burst", root, {260, -600}, {10, 10});
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->main.looping = false;
    ps->main.duration = 1;
    ps->main.startLifetime = ParticleValue::Of(3);
    ps->main.startSpeed = ParticleValue::Of(160);
    ps->main.startSize = ParticleValue::Of(48);
    ps->main.startColor = Color::FromBytes(255, 230, 120);
    // A fixed seed keeps the random choices the same from run to run, which screenshot comparisons
    // need.
    ps->main.randomSeed = 7;
    // With no steady rate, the burst of 40 at time 0 is the only source. At speed 160 and lifetime
    // 3, a particle covers about 480 units.
    ps->emission.rateOverTime = ParticleValue::Of(0);
    ps->emission.bursts = {{0, 40}};
    ps->shape.shape = EmitterShape::Circle;
    ps->shape.radius = 20;
    ps->sprite = UiSprite("fx_star");

    // The button: each click updates the status label and shows the badge.
    Node* button = Box("button", root, {0, -820}, {420, 150});
    Image* bi = AddImage(button, UiSprite("btn_green"));
    bi->SetType(ImageType::Sliced);
    AddText(Box("label", button, {0, 6}, {420, 150}), "点我", 60, Color::White());
    Node* status = Box("status", root, {0, -690}, {600, 80});
    AddText(status, "等待点击", 44, Color::White());
    // As a child of the button the badge moves with it, and it overlaps the button's upper right
    // corner: its right edge is at 190 + 36 = 226, against 210 for the button.
    Node* badge = Box("badge", button, {190, 60}, {72, 72});
    AddImage(badge, UiSprite("icon_coin"));
    badge->SetActive(false);
    auto* click = button->AddComponent<CheckButton>();
    click->status = status;
    click->badge = badge;
}

}  // namespace

void RegisterCheckScene() {
    if (!SceneRegistry::Find(kCheckSceneName)) SceneRegistry::Register(kCheckSceneName, BuildCheck);
}

}  // namespace reef
