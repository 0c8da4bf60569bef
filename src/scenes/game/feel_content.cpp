#include "scenes/game/feel_content.h"

#include "main_screen/first_steps_guide.h"
#include "main_screen/hint_bubble.h"
#include "main_screen/ui_game_main.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_parts.h"
#include "ui_widgets/ui_sine_color.h"

using namespace popup_parts;
using reef::Color;
using reef::Node;
using reef::ParticleValue;

namespace {

// Bubbles that rise slowly from the floor of the water, wobbling, fading near the top.
void AddBubbles(Node* parent, const char* name, reef::Vec2 at, float rate, uint32_t seed) {
    Node* n = Box(name, parent, at, {10, 10});
    auto* ps = n->AddComponent<reef::ParticleSystem>();
    ps->sprite = UiSprite("fx_bubble");
    ps->main.looping = true;
    ps->main.duration = 4;
    ps->main.startLifetime = ParticleValue::Between(2.6f, 4.0f);
    ps->main.startSpeed = ParticleValue::Between(50, 95);
    ps->main.startSize = ParticleValue::Between(10, 26);
    ps->main.startRotation = ParticleValue::Between(5, 355);  // turned: drawn without allocating
    ps->main.maxParticles = 24;
    ps->main.randomSeed = seed;
    ps->emission.rateOverTime = ParticleValue::Of(rate);
    ps->shape.shape = reef::EmitterShape::Cone;
    ps->shape.direction = 90;
    ps->shape.angle = 8;
    ps->shape.radius = 60;
    constexpr Color kGone = Color::White().WithAlpha(0);
    ps->overLifetime.color.keys = {{0, kGone}, {0.15f, Color::White().WithAlpha(0.8f)},
                                   {0.75f, Color::White().WithAlpha(0.6f)}, {1, kGone}};
}

}  // namespace

void BuildFeelContent(Node* root, Node* flies, UIGameMain* screen) {
    // The aquarium never stands still: bubbles rise from the floor of the pool, and a soft
    // light drifts over the water.
    if (Node* pool = root->FindChild("pool")) {
        Node* life = Box("idleLife", pool, {0, 0}, {1020, 500});
        life->SetSiblingIndex(1);  // above the water's picture and swimmers' area, below the buttons
        // The light breathes rather than moves: an upright picture at its own size is one
        // plain copy for the renderer, where a turned or stretched one costs far more.
        Node* light = Box("waterLight", life, {-180, 120}, {512, 512});
        reef::Image* glow = AddSprite(light, "light_rays");
        glow->SetRaycastTarget(false);
        glow->SetColor(Color::White().WithAlpha(0.08f));
        auto* shimmer = light->AddComponent<UISineColor>();
        shimmer->period = 5;
        shimmer->currentColor = Color::White().WithAlpha(0.08f);
        shimmer->targetColor = Color::White().WithAlpha(0.24f);
        AddBubbles(life, "bubblesLeft", {-300, -230}, 1.4f, 7);
        AddBubbles(life, "bubblesRight", {330, -230}, 0.9f, 19);
    }

    // The sale amount, parked hidden over the bin.
    Node* sale = Box("saleAmount", flies, {0, 0}, {300, 80});
    Node* text = Box("text", sale, {0, 0}, {300, 80});
    reef::TextLabel* label = AddBoldLabel(text, "+0", 46, Color::FromBytes(255, 226, 110));
    label->SetVerticalMode(reef::VerticalOverflow::Overflow);
    auto* shadow = text->AddComponent<reef::Shadow>();
    shadow->effectColor = Color::FromBytes(10, 40, 80, 190);
    shadow->effectDistance = {2, -3};
    sale->AddComponent<reef::CanvasGroup>()->SetBlocksRaycasts(false);
    sale->SetActive(false);
    screen->saleAmount = sale;

    // The hand of the first session; it never takes a touch.
    Node* guideNode = Box("guideHand", root, {0, 0}, {10, 10});
    Node* hand = Box("hand", guideNode, {29, -83}, {156, 182});
    reef::Image* handImage = AddSprite(hand, "guide_hand");
    handImage->SetRaycastTarget(false);
    auto* guide = guideNode->AddComponent<FirstStepsGuide>();
    guide->hand = handImage;
    guide->buyButton = root->FindChild("bottom") ? root->FindChild("bottom")->FindChild("buy") : nullptr;
    guide->screen = screen;
    Node* pool = root->FindChild("pool");
    guide->pool = pool ? pool->FindChild("swimArea") : nullptr;
    screen->guide = guide;

    // The speech bubble over the pool: its line follows what the player has yet to try.
    if (Node* bubble = pool ? pool->FindChild("qipao") : nullptr) {
        auto* hint = bubble->AddComponent<HintBubble>();
        Node* line = bubble->FindChild("text");
        hint->text = line ? line->GetComponent<reef::TextLabel>() : nullptr;
        hint->guide = guide;
    }
}
