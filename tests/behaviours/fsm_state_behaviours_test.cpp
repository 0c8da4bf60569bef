/*
 * Drives an Animator through small state graphs and checks what the behaviours attached to its
 * states do on entry, update and exit. A test attaches a behaviour object to a state, then enters
 * that state with Play or with a trigger followed by a frame. The effect is read back from the
 * messages heard by the Owner one node above, from the log, or from the animator's own floats and
 * triggers.
 */
#include "behaviours/fsm_state_behaviours.h"

#include <gtest/gtest.h>

#include "core_utils/my_random.h"
#include "platform/core/log.h"
#include "platform/core/send_message.h"

using namespace BrinUtils;
using reef::Animator;
using reef::Node;

namespace {

class Owner : public reef::Component, public reef::IMessageReceiver {
    REEF_COMPONENT(Owner)
  public:
    std::vector<std::string> heard;
    bool ReceiveMessage(std::string_view m) override {
        // substr clamps its length, so a shorter message is compared whole and simply fails to
        // match. Returning false marks the message as not handled.
        if (m.substr(0, 8) != "OnAttack") return false;
        heard.emplace_back(m);
        return true;
    }
};

class AnimatorStatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        owner = Node::Create("owner")->AddComponent<Owner>();
        Node* body = Node::Create("body", owner->GetNode());
        anim = body->AddComponent<Animator>();
        anim->AddState("idle", 1, true);
    }
    void Frame() { engine.Step(1 / 60.0); }
    // As a member it exists before SetUp creates the nodes. The two pointers below do not own
    // their components.
    reef::Engine engine;
    Owner* owner = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorStatesTest, MessagePassForwardsTheChosenPhasesToTheParent) {
    auto pass = std::make_unique<FSMMessagePass>();
    pass->StateName = "attack";
    // Only update and exit are switched on, yet the list expected below begins with OnAttackEnter,
    // so entry is forwarded by default.
    pass->update = true;
    pass->exit = true;
    anim->AddState("attack", 0.5f).behaviours.push_back(std::move(pass));
    anim->AddTransition("idle", "attack", "hit");
    anim->AddTransition("attack", "idle", "done");
    Frame();
    EXPECT_TRUE(owner->heard.empty());
    anim->SetTrigger("hit");
    Frame();
    // One frame takes the transition and also updates the new state, in that order. The state name
    // "attack" is capitalised in the message.
    EXPECT_EQ(owner->heard, (std::vector<std::string>{"OnAttackEnter", "OnAttackUpdate"}));
    EXPECT_FALSE(anim->GetTrigger("hit")) << "the transition consumed its trigger";
    owner->heard.clear();
    anim->SetTrigger("done");
    Frame();
    EXPECT_EQ(owner->heard, (std::vector<std::string>{"OnAttackExit"}));
    EXPECT_TRUE(anim->IsInState("idle"));
}

TEST_F(AnimatorStatesTest, MessagePassWithoutAReceiverIsAnError) {
    reef::LogCapture log;
    auto pass = std::make_unique<FSMMessagePass>();
    pass->StateName = "jump";
    anim->AddState("jump").behaviours.push_back(std::move(pass));
    // Play enters the state at once, without a frame. The Owner is there but refuses OnJumpEnter,
    // and a refused message counts as having no receiver.
    anim->Play("jump");
    EXPECT_TRUE(log.Contains(reef::LogLevel::Error, "OnJumpEnter"));
    auto silent = std::make_unique<FSMMessagePass>();  // no state name: says nothing
    anim->AddState("quiet").behaviours.push_back(std::move(silent));
    // Drops the error from "jump", which would otherwise be counted below.
    log.Clear();
    anim->Play("quiet");
    EXPECT_EQ(log.Count(reef::LogLevel::Error), 0);
}

TEST_F(AnimatorStatesTest, RandomValueOnEntryOfAOneShotStateAndAtEachRepeatOfALoop) {
    BrinUtils::MyRandom::SetSeed(4);
    auto once = std::make_unique<FSMRandomValue>();
    once->floatKey = "blend";
    once->minValue = 2;
    once->maxValue = 3;
    anim->AddState("shot", 0.5f).behaviours.push_back(std::move(once));
    anim->Play("shot");
    const float v = anim->GetFloat("blend");
    EXPECT_GE(v, 2);
    EXPECT_LT(v, 3);

    auto loop = std::make_unique<FSMRandomValue>();
    loop->floatKey = "pick";
    loop->minValue = 10;
    loop->maxValue = 20;
    anim->AddState("loop", 1, true).behaviours.push_back(std::move(loop));
    anim->Play("loop");
    EXPECT_EQ(anim->GetFloat("pick"), 0) << "a loop draws nothing on entry";
    // With sixty frames to a play, the checks fall at frames 59 (first play), 79 and 109 (second)
    // and 124 (third).
    engine.RunFrames(59);
    EXPECT_EQ(anim->GetFloat("pick"), 0) << "nor during its first play";
    engine.RunFrames(20);  // into the second play: drawn over its first tenth, then held
    const float first = anim->GetFloat("pick");
    EXPECT_GE(first, 10);
    EXPECT_LT(first, 20);
    engine.RunFrames(30);
    EXPECT_EQ(anim->GetFloat("pick"), first);
    engine.RunFrames(15);  // the third play begins
    EXPECT_NE(anim->GetFloat("pick"), first);
}

TEST_F(AnimatorStatesTest, ClearSignalsResetsTriggersOnEntryAndExit) {
    auto clear = std::make_unique<FSMClearSignals>();
    clear->ClearEnter = {"a"};
    clear->ClearExit = {"b"};
    anim->AddState("guard").behaviours.push_back(std::move(clear));
    anim->SetTrigger("a");
    // Each trigger is on one list only, so clearing "b" too early or "a" too late would show.
    anim->SetTrigger("b");
    anim->Play("guard");
    EXPECT_FALSE(anim->GetTrigger("a"));
    EXPECT_TRUE(anim->GetTrigger("b"));
    anim->Play("idle");
    EXPECT_FALSE(anim->GetTrigger("b"));
}

TEST_F(AnimatorStatesTest, CopiesCarryTheirOwnBehaviours) {
    auto clear = std::make_unique<FSMClearSignals>();
    clear->ClearEnter = {"x"};
    anim->AddState("guard").behaviours.push_back(std::move(clear));
    Node* copy = Node::Instantiate(*owner->GetNode());
    auto* copied = copy->Find("body")->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    // Set on the copy alone, so only a behaviour carried by the copied state can clear it.
    copied->SetTrigger("x");
    EXPECT_TRUE(copied->Play("guard"));
    EXPECT_FALSE(copied->GetTrigger("x"));
    EXPECT_FALSE(copied->Play("missing"));
}

}  // namespace
