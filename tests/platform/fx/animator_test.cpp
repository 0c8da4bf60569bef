/*
 * Drives a two-state animator frame by frame and checks the order of the enter, update and exit
 * calls, how triggers are used up, and how normalized time runs for states that loop or play once.
 * A recorder attached to each state writes into one shared log, so the order across states can be
 * compared as a single list.
 */
#include "platform/fx/animator/animator.h"

#include <gtest/gtest.h>

using namespace reef;

namespace {

// Records the phases it sees as "<state>+", "<state>~", "<state>-".
struct Recorder final : StateMachineBehaviour {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    // The copy takes the log pointer along, so a clone writes to the same log as its source.
    std::unique_ptr<StateMachineBehaviour> Clone() const override { return std::make_unique<Recorder>(*this); }
    void OnStateEnter(Animator&, const AnimatorStateInfo& i) override { log->push_back(std::string(i.name) + "+"); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& i) override { log->push_back(std::string(i.name) + "~"); }
    void OnStateExit(Animator&, const AnimatorStateInfo& i) override { log->push_back(std::string(i.name) + "-"); }
};

TEST(Animator, EntersTheFirstStateAndFollowsTriggeredTransitions) {
    Engine engine;
    std::vector<std::string> log;
    auto* a = Node::Create("a")->AddComponent<Animator>();
    a->AddState("idle", 1, true).behaviours.push_back(std::make_unique<Recorder>(&log));
    a->AddState("run", 0.5f).behaviours.push_back(std::make_unique<Recorder>(&log));
    a->AddTransition("", "run", "go");      // from any state
    a->AddTransition("run", "idle", "stop");
    engine.Step(1 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"idle+", "idle~"}));
    log.clear();
    a->SetTrigger("stop");  // no transition from idle: stays set
    a->SetTrigger("go");
    // One step does the whole change: idle exits, run enters and gets its first update. The
    // trigger that fired is cleared, the other one waits.
    engine.Step(1 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"idle-", "run+", "run~"}));
    EXPECT_FALSE(a->GetTrigger("go"));
    EXPECT_TRUE(a->GetTrigger("stop"));
    engine.Step(1 / 60.0);
    EXPECT_TRUE(a->IsInState("idle")) << "the waiting trigger fires from run";
    a->SetTrigger("go");
    // 60 frames are 1 s, twice the length of run, so its time has stopped at the end.
    engine.RunFrames(60);
    EXPECT_TRUE(a->IsInState("run"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 1) << "a state that plays once ends at 1";
    a->Play("idle");
    // 90 frames are 1.5 s of a looping state 1 s long, hence 1.5.
    engine.RunFrames(90);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.5f, 1e-3f) << "a loop keeps counting";
    a->SetFloat("speed", 2);
    EXPECT_EQ(a->GetFloat("speed"), 2);
    // A parameter that was never set reads as 0.
    EXPECT_EQ(a->GetFloat("other"), 0);
}

}  // namespace
