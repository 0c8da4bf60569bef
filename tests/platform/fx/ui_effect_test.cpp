#include "platform/fx/effect/ui_effect.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/engine.h"

using namespace reef;

namespace {

TEST(UIEffectTest, FactorsAreClampedToZeroOne) {
    Engine engine;
    auto* fx = Node::Create("icon")->AddComponent<UIEffect>();
    const struct {
        float in, out;
    } cases[] = {
        {0.3f, 0.3f}, {-0.2f, 0}, {1.1f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1, 1}};
    for (auto c : cases) {
        fx->SetEffectFactor(c.in);
        fx->SetColorFactor(c.in);
        EXPECT_EQ(fx->EffectFactor(), c.out) << c.in;
        EXPECT_EQ(fx->ColorFactor(), c.out) << c.in;
    }
}

TEST(UIEffectTest, GreyAndFlashBlendAndKeepAlpha) {
    const Color red(1, 0, 0, 0.5f);
    EXPECT_EQ(ApplyUIEffect(red, 0, 0, Color::White()), red);
    Color grey = ApplyUIEffect(red, 1, 0, Color::White());
    EXPECT_NEAR(grey.r, 0.299f, 1e-5f);
    EXPECT_NEAR(grey.g, 0.299f, 1e-5f);
    EXPECT_NEAR(grey.b, 0.299f, 1e-5f);
    EXPECT_EQ(grey.a, 0.5f);
    Color flash = ApplyUIEffect(red, 0, 0.3f, Color(0, 0, 1));
    EXPECT_NEAR(flash.r, 0.7f, 1e-5f);
    EXPECT_NEAR(flash.b, 0.3f, 1e-5f);
    EXPECT_EQ(flash.a, 0.5f);
    EXPECT_EQ(ApplyUIEffect(red, 0.5f, 1, Color(0, 1, 0)), Color(0, 1, 0, 0.5f));
}

TEST(UIEffectTest, FindsTheEffectOfANodeOrOfAnAncestorThatCoversChildren) {
    Engine engine;
    Node* cell = Node::Create("cell");
    Node* icon = Node::Create("icon", cell);
    Node* label = Node::Create("label", icon);
    auto* cellFx = cell->AddComponent<UIEffect>();
    EXPECT_EQ(UIEffect::Find(*cell), cellFx);
    EXPECT_EQ(UIEffect::Find(*icon), nullptr) << "own node only by default";
    cellFx->SetAffectsChildren(true);
    EXPECT_EQ(UIEffect::Find(*label), cellFx);
    auto* iconFx = icon->AddComponent<UIEffect>();
    EXPECT_EQ(UIEffect::Find(*icon), iconFx);
    EXPECT_EQ(UIEffect::Find(*label), cellFx)
        << "the icon's own effect does not reach its children";
    iconFx->SetEnabled(false);
    EXPECT_EQ(UIEffect::Find(*icon), cellFx);

    cellFx->SetFlashColor(Color(1, 0.8f, 0));
    cellFx->SetColorFactor(0.5f);
    Node* copy = Node::Instantiate(*cell);
    auto* copied = copy->GetComponent<UIEffect>();
    EXPECT_EQ(copied->ColorFactor(), 0.5f);
    EXPECT_EQ(copied->FlashColor(), Color(1, 0.8f, 0));
    EXPECT_TRUE(copied->AffectsChildren());
}

}  // namespace
