/*
 * Builds the effect pools on a bare screen node and checks them through the manager found on the
 * pools' root. A pool is stocked with inactive copies up front; a test takes one with GetTarget,
 * hangs it under the screen and plays it. The name given to Play decides the end of the effect:
 * with a pool name the node goes back under that pool, with an empty one it is destroyed. The
 * engine has to run frames between playing and checking, since both endings come with time.
 */
#include "scenes/effects/effect_pools.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/services/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "pools/bhv_easy_pool.h"
#include "pools/easy_pool_mgr.h"
#include "ui_effects/bhv_particle.h"

using namespace reef;

namespace {

class EffectPoolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen = Node::Create("UIGameMain");
        root = BuildEffectPools(screen);
        mgr = root->GetComponent<EasyPoolMgr>();
    }
    // A fixture member, so the engine exists before SetUp creates the first node.
    Engine engine;
    Node* screen = nullptr;
    Node* root = nullptr;
    EasyPoolMgr* mgr = nullptr;
};

TEST_F(EffectPoolsTest, OneManagerHoldsTheFourNamedPoolsWithTheirCopies) {
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(EasyPoolMgr::I.Get(), mgr);
    EXPECT_EQ(root->Name(), "EasyPoolMgr");
    struct Case {
        const char* name;
        int cache;
    } cases[] = {{E_EasyPollType::BoxOpen, 2},
                 {E_EasyPollType::LightFishPos, 2},
                 {E_EasyPollType::CoinBomb, 6},
                 {E_EasyPollType::UICoinIcon, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BhvEasyPool* pool = mgr->Find(c.name);
        ASSERT_NE(pool, nullptr);
        // The stack holds the ready copies; the template they are cloned from is kept apart and
        // must stay inactive.
        EXPECT_EQ(pool->stack.size(), static_cast<size_t>(c.cache));
        EXPECT_FALSE(pool->cloneObject->ActiveSelf());
    }
}

TEST_F(EffectPoolsTest, ParticleEffectsPlayAndComeBackToTheirPool) {
    // Created before the loop, so one count at the end covers the errors of the three effects.
    LogCapture log;
    for (const char* name :
         {E_EasyPollType::BoxOpen, E_EasyPollType::LightFishPos, E_EasyPollType::CoinBomb}) {
        SCOPED_TRACE(name);
        Node* fx = mgr->GetTarget(name);
        ASSERT_NE(fx, nullptr);
        fx->SetParent(screen);
        fx->SetPosition({540, 960, 0});
        auto* bhv = fx->GetComponent<BhvParticle>();
        ASSERT_NE(bhv, nullptr);
        EXPECT_GT(bhv->mParticleMaxTime, 0.3f);
        EXPECT_LT(bhv->mParticleMaxTime, 1.5f) << "a short effect";
        bhv->Play(name);
        engine.RunFrames(6);
        int particles = 0;
        std::vector<ParticleSystem*> systems;
        fx->GetComponentsInChildren<ParticleSystem>(systems);
        for (auto* ps : systems) particles += ps->ParticleCount();
        EXPECT_GT(particles, 8);
        engine.RunFrames(100);
        EXPECT_FALSE(fx->ActiveSelf());
        // The root has a child node per pool under the pool's name, and a returned effect hangs
        // there again.
        EXPECT_EQ(fx->Parent(), root->FindChild(name));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(EffectPoolsTest, AnEffectPlayedWithoutAPoolNameIsDestroyed) {
    Node* fx = mgr->GetTarget(E_EasyPollType::CoinBomb);
    fx->SetParent(screen);
    // The handle is taken before Play because the raw pointer may not be used once the node is
    // destroyed; the handle then turns false.
    Handle<Node> h(fx);
    fx->GetComponent<BhvParticle>()->Play("");
    engine.RunFrames(120);
    EXPECT_FALSE(h);
}

TEST_F(EffectPoolsTest, TheCoinIconIsAnUntouchableImageAtItsNativeSize) {
    Node* icon = mgr->GetTarget(E_EasyPollType::UICoinIcon);
    ASSERT_NE(icon, nullptr);
    auto* img = icon->GetComponent<Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_FALSE(img->RaycastTarget());
    ASSERT_NE(img->GetSprite(), nullptr) << "needs the UI atlas of the content folder";
    EXPECT_EQ(img->GetSprite()->name, "icon_coin");
    EXPECT_FLOAT_EQ(RectLayout::Of(icon)->SizeDelta().x, 72);
}

}  // namespace
