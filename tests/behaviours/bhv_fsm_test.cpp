/*
 * Puts a BhvFSM on a node next to a component that writes down the state messages it receives,
 * then compares that record with the states asked for. The fixture covers the ordinary path:
 * states are added, changed, reset, paused and removed, and the messages are checked in order. A
 * second setup changes state from inside a message handler, where the order of the components on
 * the node decides who hears what first. The last case sends messages straight to a node that has
 * no receiver, without any state machine.
 */
#include "behaviours/bhv_fsm.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/send_message.h"

using namespace BrinUtils;

namespace {

// Answers the idle and run states and records what it heard.
class Walker : public reef::Component, public reef::IMessageReceiver {
    REEF_COMPONENT(Walker)
  public:
    std::vector<std::string> heard;
    bool ReceiveMessage(std::string_view m) override {
        // A message without a row in this table, such as OnRunUpdate or OnJumpHighExit, leaves no
        // entry in `heard`. A test that expects such a message needs a new row and handler first.
        return reef::MessageTable<Walker>(this, m, {
            {"OnIdleEnter", &Walker::IdleEnter}, {"OnIdleExit", &Walker::IdleExit},
            {"OnIdleUpdate", &Walker::IdleUpdate}, {"OnRunEnter", &Walker::RunEnter},
            {"OnRunExit", &Walker::RunExit}, {"OnJumpHighEnter", &Walker::JumpEnter}});
    }
    void IdleEnter() { heard.push_back("idle+"); }
    void IdleExit() { heard.push_back("idle-"); }
    void IdleUpdate() { heard.push_back("idle~"); }
    void RunEnter() { heard.push_back("run+"); }
    void RunExit() { heard.push_back("run-"); }
    void JumpEnter() { heard.push_back("jumpHigh+"); }
};

class FsmTest : public ::testing::Test {
  protected:
    // The engine is a member of the fixture, so it exists before SetUp creates the node and
    // outlives the two raw pointers taken here.
    void SetUp() override {
        reef::Node* n = reef::Node::Create("fsm");
        walker = n->AddComponent<Walker>();
        fsm = n->AddComponent<BhvFSM>();
    }
    reef::Engine engine;
    Walker* walker = nullptr;
    BhvFSM* fsm = nullptr;
    using V = std::vector<std::string>;
};

// The first state added becomes current without an Enter message. The change to run then sends
// Exit for idle before Enter for run, and idle is kept as the previous state.
TEST_F(FsmTest, FirstStateIsCurrentSilentlyAndChangesAnnounceLeaveThenEnter) {
    fsm->AddStates({"idle", "run"});
    EXPECT_EQ(fsm->currentState(), "idle");
    EXPECT_TRUE(walker->heard.empty());
    fsm->ChangeState("run");
    EXPECT_EQ(walker->heard, (V{"idle-", "run+"}));
    EXPECT_EQ(fsm->preState(), "idle");
    EXPECT_TRUE(fsm->CompareState("run"));
}

// The second idle is refused, which leaves one entry in the list. A change to an unlisted state
// returns without sending Exit, so the current state is not left halfway.
TEST_F(FsmTest, UnknownStatesAndDuplicatesWarnAndChangeNothing) {
    reef::LogCapture log;
    fsm->AddStates({"idle", "idle"});
    fsm->ChangeState("fly");
    EXPECT_EQ(fsm->stateList.size(), 1u);
    EXPECT_EQ(fsm->currentState(), "idle");
    EXPECT_TRUE(walker->heard.empty());
    EXPECT_TRUE(log.Contains("FSM:Had added idle"));
    EXPECT_TRUE(log.Contains("FSM:STATE fly NOT IN LIST"));
    EXPECT_EQ(fsm->GetState("fly"), nullptr);
    ASSERT_NE(fsm->GetState("idle"), nullptr);
}

// The name is "On", the state with its first letter raised, then the phase. The inner capital of
// jumpHigh survives, and a name that starts with a capital, like Idle, is left as it is.
TEST_F(FsmTest, MessageNamesUpperCaseOnlyTheFirstLetter) {
    EXPECT_EQ(BhvFSM::MessageName("jumpHigh", BhvFSM::Phase::Enter), "OnJumpHighEnter");
    EXPECT_EQ(BhvFSM::MessageName("Idle", BhvFSM::Phase::Update), "OnIdleUpdate");
    EXPECT_EQ(BhvFSM::MessageName("x", BhvFSM::Phase::Exit), "OnXExit");
    fsm->AddStates({"idle", "jumpHigh"});
    fsm->ChangeState("jumpHigh");
    EXPECT_EQ(walker->heard, (V{"idle-", "jumpHigh+"}));
}

TEST_F(FsmTest, StayingCountsDurationUnlessPausedAndResetRestartsIt) {
    fsm->AddState("idle");
    engine.RunFrames(3);
    EXPECT_EQ(walker->heard, (V{"idle~", "idle~", "idle~"}));
    // Three frames at the default step of 1/60 s add up to 0.05 s.
    EXPECT_NEAR(fsm->duration, 3 / 60.0f, 1e-5f);
    walker->heard.clear();
    fsm->paused = true;
    engine.RunFrames(2);
    EXPECT_TRUE(walker->heard.empty());
    // A reset works even while the machine is paused: it leaves and re-enters the same state,
    // zeroes the duration, and makes that state its own predecessor.
    fsm->ResetState();
    EXPECT_EQ(walker->heard, (V{"idle-", "idle+"}));
    EXPECT_EQ(fsm->duration, 0);
    EXPECT_EQ(fsm->preState(), "idle");
}

// Removing the states still sends Exit for the current one, so a handler can tidy up. Afterwards
// both the list and the current state name are empty.
TEST_F(FsmTest, RemoveAllLeavesTheCurrentStateAndStopsUpdates) {
    fsm->AddStates({"idle", "run"});
    fsm->ChangeState("run");
    walker->heard.clear();
    fsm->RemoveAllState();
    EXPECT_EQ(walker->heard, (V{"run-"}));
    EXPECT_TRUE(fsm->stateList.empty());
    EXPECT_TRUE(fsm->currentState().empty());
    engine.RunFrames(2);
    EXPECT_EQ(walker->heard.size(), 1u);
}

// Changes the machine's state from inside its staying message, the ordinary use.
class Switcher : public reef::Component, public reef::IMessageReceiver {
    REEF_COMPONENT(Switcher)
  public:
    BhvFSM* fsm = nullptr;
    std::string when, to;
    bool ReceiveMessage(std::string_view m) override {
        // `when` and `fsm` must both be set before the matching message arrives, because this
        // handler uses the pointer without a check.
        if (m != when) return false;
        fsm->ChangeState(to);
        return true;
    }
};

// Records every message it is sent, as delivered.
class Recorder : public reef::Component, public reef::IMessageReceiver {
    REEF_COMPONENT(Recorder)
  public:
    std::vector<std::string> heard;
    bool ReceiveMessage(std::string_view m) override {
        heard.emplace_back(m);
        return false;
    }
};

TEST(FsmChangeFromHandler, LaterReceiversGetTheWholeStayingMessage) {
    // Short names live inside the string, long ones on the heap: both must arrive intact.
    struct Case { const char* from; const char* to; };
    for (Case c : {Case{"idle", "run"}, Case{"idleAtTheSurface", "swimDownToTheReef"}}) {
        reef::Engine engine;
        reef::Node* n = reef::Node::Create("fsm");
        // The switcher is added before the recorder so that it handles the staying message first.
        // The Exit and Enter it causes reach the recorder while that staying message is still
        // being delivered.
        auto* switcher = n->AddComponent<Switcher>();
        auto* recorder = n->AddComponent<Recorder>();
        auto* fsm = n->AddComponent<BhvFSM>();
        fsm->AddStates({c.from, c.to});
        switcher->fsm = fsm;
        switcher->when = BhvFSM::MessageName(c.from, BhvFSM::Phase::Update);
        switcher->to = c.to;
        engine.RunFrames(2);
        using P = BhvFSM::Phase;
        // In frame one the recorder hears Exit and Enter from the nested change, and then the old
        // state's Update, which was already on its way. Frame two adds the Update of the new
        // state.
        EXPECT_EQ(recorder->heard, (std::vector<std::string>{
                                       BhvFSM::MessageName(c.from, P::Exit), BhvFSM::MessageName(c.to, P::Enter),
                                       BhvFSM::MessageName(c.from, P::Update), BhvFSM::MessageName(c.to, P::Update)}))
            << c.from;
        EXPECT_EQ(fsm->currentState(), c.to);
    }
}

// Both calls return 0 because nothing received the message. The RequireReceiver option changes the
// log, not the return value.
TEST(SendMessage, RequiredReceiverMissingIsAnError) {
    reef::Engine engine;
    reef::LogCapture log;
    reef::Node* n = reef::Node::Create("lonely");
    EXPECT_EQ(reef::SendMessage(*n, "OnIdleEnter"), 0);
    EXPECT_FALSE(log.Contains("no receiver"));
    EXPECT_EQ(reef::SendMessage(*n, "OnIdleEnter", reef::SendMessageOptions::RequireReceiver), 0);
    EXPECT_TRUE(log.Contains("no receiver"));
}

}  // namespace
