/*
 * Drives the pop-up animator through its in-animation, hold and out-animation, and checks pose,
 * alpha and callbacks at chosen frames. PopStart puts the panel in its starting pose at once and
 * plays it to rest; PopEnd plays it out, after which flags decide whether the window is hidden,
 * destroyed or left transparent. Tests set the animator's fields while the window is inactive, or
 * use a manual window that moves only when told to. The animations here last 0.5 s, 30 frames at
 * 60 Hz, and Past runs one frame more than the time it is given.
 */
#include "window_framework/ui_pop_animate.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "pop_fixture.h"

using namespace reef;
using poptest::PopTest;

namespace {

using UIPopAnimateTest = PopTest;
using S = UIPopAnimate::ANIMATE_STATE;

// Shared by alphas, scales, degrees and canvas units.
constexpr float kEps = 1e-3f;

// The pose of the panel at the start of the in-animation and at the end of the
// out-animation; the resting pose in between is scale 1, no rotation, kRest.
struct PoseCase {
    // An int and not the enum, so that the table can hold values outside it, such as 11 and -1.
    int state;
    // Used as the ease value of both directions; its meaning depends on the state: a share of
    // scale, of a turn or of the screen.
    float v;
    float inScale;
    Vec3 inEuler;
    Vec3 inOffset;  // from the resting position
    float outScale;
    Vec3 outEuler;
    // For moves this is the opposite of inOffset: the panel crosses the screen, entering on one
    // side and leaving on the other.
    Vec3 outOffset;
    const char* what;
};

// Worked values: ROTATE_X with 0.3 gives (0.3 - 0.5) * 360 = -72 and ROTATE_Z with 0.9 gives 144.
// SPREAD with 0.3 gives 1 + 5 * 0.3 = 2.5. MOVE_DOWN with 0.5 gives half of 1920, so it starts 960
// above the resting place and ends 960 below it.
const PoseCase kPoses[] = {
    {S::NONE, 0.3f, 1, {}, {}, 1, {}, {}, "NONE only fades"},
    {S::FADE, 0.3f, 1, {}, {}, 1, {}, {}, "FADE only fades"},
    {S::SCALE, 0.3f, 0.7f, {}, {}, 0.7f, {}, {}, "SCALE from and to 1 - v"},
    {S::SPREAD, 0.3f, 2.5f, {}, {}, 2.5f, {}, {}, "SPREAD from and to 1 + 5v"},
    {S::ROTATE_X, 0.3f, 1, {-72, 0, 0}, {}, 1, {-72, 0, 0}, {}, "ROTATE_X by (v - 0.5) * 360"},
    {S::ROTATE_Y, 0.5f, 1, {}, {}, 1, {}, {}, "ROTATE_Y with v = 0.5 does not turn"},
    {S::ROTATE_Z, 0.9f, 1, {0, 0, 144}, {}, 1, {0, 0, 144}, {}, "ROTATE_Z the other way"},
    {S::MOVE_UP, 1, 1, {}, {0, -1920, 0}, 1, {}, {0, 1920, 0}, "MOVE_UP one screen height"},
    {S::MOVE_DOWN, 0.5f, 1, {}, {0, 960, 0}, 1, {}, {0, -960, 0}, "MOVE_DOWN half a screen"},
    {S::MOVE_RIGHT, 0.5f, 1, {}, {-540, 0, 0}, 1, {}, {540, 0, 0}, "MOVE_RIGHT"},
    {S::MOVE_LEFT, 1, 1, {}, {1080, 0, 0}, 1, {}, {-1080, 0, 0}, "MOVE_LEFT"},
    {11, 0.3f, 1, {}, {}, 1, {}, {}, "values past MOVE_LEFT act as NONE"},
    {-1, 0.3f, 1, {}, {}, 1, {}, {}, "negative values act as NONE"},
};

TEST_F(UIPopAnimateTest, EachMotionStartsAndEndsAtItsPose) {
    for (const PoseCase& c : kPoses) {
        SCOPED_TRACE(c.what);
        MakeManualWindow();
        pop->animatePopIn = pop->animatePopOut = static_cast<S>(c.state);
        pop->easeValuePopIn = pop->easeValuePopOut = c.v;
        // No frame runs before the checks that follow: the starting pose must be in place when
        // PopStart returns, or the resting panel could show for a frame.
        pop->PopStart(nullptr);
        EXPECT_NEAR(Alpha(), 0, kEps);
        EXPECT_TRUE(NearlyEqual(panel->LocalScale(), Vec3::One() * c.inScale, kEps));
        EXPECT_TRUE(NearlyEqual(panel->LocalEuler(), c.inEuler, kEps));
        EXPECT_TRUE(NearlyEqual(panel->LocalPosition(), kRest + c.inOffset, kEps));

        Past(0.5);
        EXPECT_NEAR(Alpha(), 1, kEps);
        EXPECT_TRUE(NearlyEqual(panel->LocalScale(), Vec3::One(), kEps));
        EXPECT_TRUE(NearlyEqual(panel->LocalEuler(), Vec3{}, kEps));
        EXPECT_TRUE(NearlyEqual(panel->LocalPosition(), kRest, kEps));

        pop->PopEnd();
        Past(0.5);
        EXPECT_NEAR(Alpha(), 0, kEps);
        EXPECT_TRUE(NearlyEqual(panel->LocalScale(), Vec3::One() * c.outScale, kEps));
        EXPECT_TRUE(NearlyEqual(panel->LocalEuler(), c.outEuler, kEps));
        EXPECT_TRUE(NearlyEqual(panel->LocalPosition(), kRest + c.outOffset, kEps));
        EXPECT_TRUE(window->ActiveSelf()) << "neither flag: the window stays, transparent";
        Node::DestroyImmediate(window);
    }
}

TEST_F(UIPopAnimateTest, RotationsRunThroughTheFullAngle) {
    MakeManualWindow();
    pop->animatePopIn = S::ROTATE_Z;
    pop->easePopIn = Ease::Linear;
    // A turn of 360 degrees ends in the orientation it began with, so a tween taking the shortest
    // way would not move. After 15 of 30 frames a linear turn stands at 180.
    pop->easeValuePopIn = 1.5f;  // a = 360: a whole turn, not a standstill
    pop->PopStart(nullptr);
    Frames(15);  // half way
    EXPECT_NEAR(panel->LocalEuler().z, 180, 0.5f);
}

// The out-move is relative to the current position: 0.25 of 1920 is 480, so the panel goes from
// 100 to 580. Had it started from kRest, it would end at 500.
TEST_F(UIPopAnimateTest, OutMovesStartFromWhereThePanelIs) {
    MakeManualWindow();
    pop->animatePopOut = S::MOVE_UP;
    pop->easeValuePopOut = 0.25f;
    panel->SetLocalPosition({0, 100, 0});  // moved by the window's own code meanwhile
    pop->PopEnd();
    Past(0.5);
    EXPECT_TRUE(NearlyEqual(panel->LocalPosition(), {0, 100 + 480, 0}, kEps));
}

// The panel lives in canvas units: a screen is 1080 x 1920 of them whatever the window's
// pixel size, so a window of another size still slides by exactly one screen.
TEST_F(UIPopAnimateTest, MovesUseTheCanvasSize) {
    // Half the usual size in pixels. Offsets taken from pixels would be 960 and 540 instead of the
    // 1920 and 1080 expected below.
    AppServices::SetScreenSize(540, 960);
    MakeManualWindow();
    pop->animatePopIn = S::MOVE_UP;
    pop->animatePopOut = S::MOVE_LEFT;
    pop->easeValuePopIn = pop->easeValuePopOut = 1;
    pop->PopStart(nullptr);
    EXPECT_TRUE(NearlyEqual(panel->LocalPosition(), kRest - Vec3{0, 1920, 0}, kEps));
    Past(0.5);
    pop->PopEnd();
    Past(0.5);
    EXPECT_TRUE(NearlyEqual(panel->LocalPosition(), kRest - Vec3{1080, 0, 0}, kEps));
}

// A hidden window shown again, or a start over a start, rests where it rested before.
TEST_F(UIPopAnimateTest, MoveWindowComesBackToItsPlace) {
    for (int state : {S::MOVE_UP, S::MOVE_DOWN, S::MOVE_RIGHT, S::MOVE_LEFT}) {
        // With the same move as in-animation the panel slides back by itself. SCALE does not move
        // it, so there the place must be restored apart from the motion.
        for (int inState : {state, static_cast<int>(S::SCALE)}) {
            SCOPED_TRACE(testing::Message() << "out " << state << ", in " << inState);
            MakeManualWindow();
            pop->isFadeOutDisable = true;
            pop->animatePopIn = static_cast<S>(inState);
            pop->animatePopOut = static_cast<S>(state);
            pop->PopStart(nullptr);
            Past(0.5);
            pop->PopEnd();
            Past(0.5);
            ASSERT_FALSE(window->ActiveSelf());
            Show();  // reused by the window manager
            pop->PopStart(nullptr);
            Past(0.5);
            EXPECT_TRUE(NearlyEqual(panel->LocalPosition(), kRest, kEps));

            pop->PopStart(nullptr);  // started again half way through its own start
            Frames(15);
            // The panel is now between its starting pose and rest. Taking this position as the
            // resting place would shift the window a little with each restart.
            pop->PopStart(nullptr);
            Past(0.5);
            EXPECT_TRUE(NearlyEqual(panel->LocalPosition(), kRest, kEps));

            pop->PopEnd();  // closed half way, then shown again
            Frames(15);
            // The window is still active here, so it is PopStart that has to stop the
            // out-animation; left running, it would hide the window, which the last check rules
            // out.
            Show();
            pop->PopStart(nullptr);
            Past(0.5);
            EXPECT_TRUE(NearlyEqual(panel->LocalPosition(), kRest, kEps));
            EXPECT_TRUE(window->ActiveSelf());
            Node::DestroyImmediate(window);
        }
    }
}

// The start at creation followed by the opener's own start (Init): one animation that ends
// with the backdrop at its own alpha and the in-action run once.
TEST_F(UIPopAnimateTest, StartAfterTheAutomaticStartKeepsTheBackdrop) {
    MakeWindow();
    Image* dark = Node::Create("dark", window)->AddComponent<Image>();
    dark->SetColor({0, 0, 0, 0.6f});
    pop->darkImage = dark;
    pop->isAutoEndAnimate = false;
    Show();
    int calls = 0;
    // The automatic start has already cleared the backdrop. This second start must not take that 0
    // for the backdrop's own alpha, or the fade would end at 0 instead of 0.6.
    pop->PopStart([&] { ++calls; });
    Past(0.5);
    EXPECT_NEAR(dark->GetColor().a, 0.6f, kEps);
    EXPECT_NEAR(Alpha(), 1, kEps);
    EXPECT_NEAR(panel->LocalScale().x, 1, kEps);
    EXPECT_EQ(calls, 1);
    Frames(5);
    pop->PopStart(nullptr);  // and once more, a little later
    Frames(3);
    // Three frames after the previous start, which is therefore dropped without running the stored
    // action. The action then runs once more for this start, making two.
    pop->PopStart(nullptr);
    Past(0.5);
    EXPECT_NEAR(dark->GetColor().a, 0.6f, kEps);
    EXPECT_EQ(calls, 2) << "a start cut short by another does not complete";
}

// Progress 0.4 of a 0.5 s animation: 12 frames.
constexpr int kFrames04 = 12;

TEST_F(UIPopAnimateTest, InMotionTakesItsEaseAndTheFadesTakeTheDefault) {
    MakeWindow();
    Image* dark = Node::Create("dark", window)->AddComponent<Image>();
    dark->SetColor({0, 0, 0, 0.6f});
    pop->darkImage = dark;
    pop->isAutoEndAnimate = false;
    Show();  // plays the in-animation at creation
    EXPECT_NEAR(dark->GetColor().a, 0, kEps) << "the backdrop starts clear";
    Frames(kFrames04);
    // The panel follows the in-ease, InOutBack by default, while window and backdrop fade with the
    // tween default. Scale runs from 0.7 to 1, hence 0.7 + 0.3 * motion.
    const float motion = EaseValue(Ease::InOutBack, 0.4f);
    const float fade = EaseValue(tween::DefaultEase(), 0.4f);
    EXPECT_NEAR(panel->LocalScale().x, 0.7f + 0.3f * motion, kEps);
    EXPECT_NEAR(Alpha(), fade, kEps);
    EXPECT_NEAR(dark->GetColor().a, 0.6f * fade, kEps);
    // 19 frames on top of the 12 already run, just past the 30 of the animation.
    Past(0.3);
    EXPECT_NEAR(dark->GetColor().a, 0.6f, kEps) << "back to the alpha it had";
}

// At progress 0.4 a linear ease gives 0.4 and out-quad 1 - 0.6 * 0.6 = 0.64. SPREAD therefore
// stands at 1 + 1.5 * 0.4 = 1.6, while SCALE ignores easePopOut and stands at 1 - 0.3 * 0.64 =
// 0.808.
TEST_F(UIPopAnimateTest, OutEaseAppliesFromSpreadOnwards) {
    struct Case {
        int state;
        bool takesOutEase;
    };
    for (Case c :
         {Case{S::SCALE, false}, Case{S::NONE, false}, Case{S::FADE, false}, Case{S::SPREAD, true},
          Case{S::ROTATE_Z, true}, Case{S::MOVE_LEFT, true}, Case{12, false}}) {
        SCOPED_TRACE(c.state);
        MakeManualWindow();
        pop->animatePopOut = static_cast<S>(c.state);
        pop->easePopOut = Ease::Linear;  // tells itself apart from the out-quad default
        pop->PopEnd();
        Frames(kFrames04);
        const float p = c.takesOutEase ? 0.4f : EaseValue(tween::DefaultEase(), 0.4f);
        // The default ease value, left unset by this test; it also gives -72 degrees for the
        // rotation and 0.3 * 1080 = 324 for the move.
        const float v = 0.3f;
        switch (c.state) {
            case S::SCALE:
                EXPECT_NEAR(panel->LocalScale().x, 1 - v * p, kEps);
                break;
            case S::SPREAD:
                EXPECT_NEAR(panel->LocalScale().x, 1 + 5 * v * p, kEps);
                break;
            case S::ROTATE_Z:
                EXPECT_NEAR(panel->LocalEuler().z, -72 * p, kEps);
                break;
            case S::MOVE_LEFT:
                EXPECT_NEAR(panel->LocalPosition().x, kRest.x - 324 * p, 0.05f);
                break;
            default:
                EXPECT_NEAR(panel->LocalScale().x, 1, kEps);
                break;
        }
        // The fade keeps the default ease whichever ease the motion takes.
        EXPECT_NEAR(Alpha(), 1 - EaseValue(tween::DefaultEase(), 0.4f), kEps);
        Node::DestroyImmediate(window);
    }
}

TEST_F(UIPopAnimateTest, DefaultsScaleInHoldAndScaleOutThenDestroy) {
    MakeWindow();
    // The handle turns false once the node is destroyed; the plain window pointer could not be
    // tested then.
    Handle<Node> node = window;
    Show();
    EXPECT_NEAR(panel->LocalScale().x, 0.7f, kEps);
    EXPECT_NEAR(Alpha(), 0, kEps);
    Past(0.5);
    EXPECT_NEAR(panel->LocalScale().x, 1, kEps);
    EXPECT_NEAR(Alpha(), 1, kEps);
    Frames(27);  // most of the 0.5 s hold
    EXPECT_NEAR(panel->LocalScale().x, 1, kEps) << "holds before closing by itself";
    EXPECT_NEAR(Alpha(), 1, kEps);
    Past(0.5);
    ASSERT_TRUE(node);
    EXPECT_NEAR(panel->LocalScale().x, 0.7f, kEps);
    EXPECT_NEAR(Alpha(), 0, kEps);
    // Four frames are 0.067 s and eight are 0.133 s, so the two checks lie on either side of the
    // 0.1 s wait.
    Frames(4);
    EXPECT_TRUE(node) << "destroyed 0.1 s after the animation, not before";
    Frames(4);
    EXPECT_FALSE(node);
}

TEST_F(UIPopAnimateTest, StartDelayKeepsTheWindowClearUntilItStarts) {
    MakeWindow();
    pop->delayStartTime = 0.3f;
    Show();
    EXPECT_NEAR(Alpha(), 0, kEps);
    EXPECT_NEAR(panel->LocalScale().x, 1, kEps) << "the panel is untouched while waiting";
    // The delay is 18 frames: 17 are still inside it, and two more are past it. The window is
    // transparent meanwhile although its panel is at full scale.
    Frames(17);
    EXPECT_NEAR(panel->LocalScale().x, 1, kEps);
    Frames(2);
    EXPECT_LT(panel->LocalScale().x, 0.75f) << "the in-animation has begun";
    EXPECT_LT(Alpha(), 0.2f);
}

TEST_F(UIPopAnimateTest, NoAutoStartLeavesTheWindowAsItIs) {
    MakeWindow();
    pop->isAutoStartAnimate = false;
    Show();
    Frames(60);
    EXPECT_NEAR(Alpha(), 1, kEps);
    EXPECT_NEAR(panel->LocalScale().x, 1, kEps);
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_NE(window->GetComponent<CanvasGroup>(), nullptr) << "a canvas group is added";
}

TEST_F(UIPopAnimateTest, KeepsAnExistingCanvasGroup) {
    MakeWindow();
    // Added before the window is first shown, so the animator finds it at activation and must use
    // it instead of adding a second one.
    CanvasGroup* own = window->AddComponent<CanvasGroup>();
    pop->isAutoStartAnimate = false;
    Show();
    std::vector<CanvasGroup*> groups;
    window->GetComponents(groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0], own);
}

TEST_F(UIPopAnimateTest, FlagsDecideWhatHappensAfterTheOutAnimation) {
    struct Case {
        bool disable, destroy;
        // active is checked only while the node is alive.
        bool active, alive;
        int calls;
        const char* what;
    };
    const Case cases[] = {
        {true, false, false, true, 1, "hidden"},
        {true, true, false, true, 1, "hiding wins over destroying"},
        {false, true, true, false, 1, "destroyed"},
        {false, false, true, true, 0, "left transparent; the action never runs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeManualWindow();
        pop->isFadeOutDisable = c.disable;
        pop->isFadeOutDestroy = c.destroy;
        Handle<Node> node = window;
        int calls = 0;
        pop->PopEnd([&] { ++calls; });
        Past(0.5);
        EXPECT_EQ(calls, c.calls);
        // Covers the 0.1 s between the end of the out-animation and the destruction. The action
        // has been counted before that, so it runs while the node still exists.
        Past(0.1);
        ASSERT_EQ(static_cast<bool>(node), c.alive);
        if (node) {
            EXPECT_EQ(node->ActiveSelf(), c.active);
            EXPECT_NEAR(Alpha(), 0, kEps);
            // Only the destroyed case removes its own window; the others are removed here before
            // the next case builds one.
            Node::DestroyImmediate(node.Get());
        }
    }
}

TEST_F(UIPopAnimateTest, HiddenWindowRunsItsStoredActionAgainWhenReused) {
    MakeManualWindow();
    pop->isFadeOutDisable = true;
    int calls = 0;
    pop->PopEnd([&] { ++calls; });
    Past(0.5);
    EXPECT_EQ(calls, 1);
    window->SetActive(true);  // the window manager brings it back
    pop->PopStart(nullptr);
    Past(0.5);
    // Without an argument PopEnd keeps the stored action, but an explicit nullptr, as further
    // down, replaces it with nothing. PopStart differs: given nullptr, it keeps its stored action.
    pop->PopEnd();
    Past(0.5);
    EXPECT_EQ(calls, 2) << "the action stays stored";
    EXPECT_FALSE(window->ActiveSelf());
    window->SetActive(true);
    pop->PopEnd(nullptr);  // an empty action replaces it
    Past(0.5);
    EXPECT_EQ(calls, 2);
}

TEST_F(UIPopAnimateTest, DestroyRunsTheActionOnceAndClearsIt) {
    MakeManualWindow();
    pop->isFadeOutDestroy = true;
    int calls = 0;
    pop->PopEnd([&] { ++calls; });
    Past(0.5);
    EXPECT_EQ(calls, 1);
    // Falls within the 0.1 s before destruction. The action was cleared when it ran, so closing
    // again cannot run it twice.
    pop->PopEnd();  // again before the node goes
    Past(0.05);
    EXPECT_EQ(calls, 1);
}

TEST_F(UIPopAnimateTest, InActionRunsAfterTheMotionAndStaysStored) {
    MakeManualWindow();
    int calls = 0;
    pop->PopStart([&] { ++calls; });
    // 20 frames are two thirds of the way through; the next 13 pass the end at frame 30.
    Frames(20);
    EXPECT_EQ(calls, 0);
    Past(0.2);
    EXPECT_EQ(calls, 1);
    pop->PopStart(nullptr);  // a missing action keeps the stored one
    Past(0.5);
    EXPECT_EQ(calls, 2);
}

TEST_F(UIPopAnimateTest, AutoEndFollowsTheInAnimationAfterItsDelay) {
    MakeWindow();
    pop->isFadeOutDisable = true;
    // The in-animation ends at 0.5 s and the hold at 1.5 s, frame 90. The window is checked at
    // frame 86, still fully shown, and again after the out-animation has ended at 2 s.
    pop->delayEndTime = 1;
    Show();
    Past(0.5);
    Frames(55);
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_NEAR(Alpha(), 1, kEps);
    Past(0.6);
    EXPECT_FALSE(window->ActiveSelf());
}

TEST_F(UIPopAnimateTest, DestroyedWindowRunsNoCompletion) {
    MakeManualWindow();
    pop->isFadeOutDisable = true;
    int inCalls = 0, outCalls = 0;
    // Both actions are stored and an animation is under way when the node goes, so a completion
    // firing later would be counted.
    pop->PopStart([&] { ++inCalls; });
    pop->PopEnd([&] { ++outCalls; });
    Frames(10);
    Node::Destroy(window);
    Past(0.6);
    EXPECT_EQ(inCalls, 0);
    EXPECT_EQ(outCalls, 0);
}

TEST_F(UIPopAnimateTest, TweensAreFiledUnderTheWindow) {
    MakeManualWindow();
    pop->PopStart(nullptr);
    EXPECT_TRUE(tween::IsTweening(window));
    // Killing by window node must find both tweens. Neither jumps to its end, so the alpha stays
    // where it was.
    EXPECT_GE(tween::KillTweensOf(window), 2) << "the fade and the motion";
    Past(0.5);
    EXPECT_LT(Alpha(), 1) << "killed tweens do not complete";
}

TEST_F(UIPopAnimateTest, MissingPanelStillFadesAndCompletes) {
    LogCapture log;
    MakeWindow();
    // Undoes what MakeWindow set, before the window is shown. With no panel to move, the fade
    // alone must still lead to the in-action and to the hiding at the end.
    pop->content = nullptr;
    pop->isAutoStartAnimate = false;
    pop->isFadeOutDisable = true;
    Show();
    int calls = 0;
    pop->PopStart([&] { ++calls; });
    Past(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(Alpha(), 1, kEps);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no content"));
    pop->PopEnd();
    Past(0.5);
    EXPECT_FALSE(window->ActiveSelf());
}

}  // namespace

// A window's buttons take no press from the start of its out-animation until it is shown
// again: a second tap on a collect or start button while the window leaves must not act.
TEST_F(UIPopAnimateTest, ButtonsIgnorePressesWhileTheWindowCloses) {
    struct Case {
        bool autoClose;                       // the out-animation follows the in-animation
        void (*close)(UIPopAnimate&, Node&);  // how the window leaves
        void (*back)(UIPopAnimate&, Node&);   // how it is shown again (none: stays leaving)
        // Past runs at least one frame, so 0 means one frame after the close.
        double after;                         // seconds between the close and the press
        int clicks;                           // what the press does
        const char* what;
    };
    auto popEnd = [](UIPopAnimate& p, Node&) { p.PopEnd(); };
    // Only starts the window: with autoClose set, the close follows by itself after 0.5 s in and
    // 0.5 s of hold. It lasts from 1.0 to 1.5 s, so the press at 1.3 s falls inside it.
    auto autoEnd = [](UIPopAnimate& p, Node&) { p.PopStart(nullptr); };
    auto cancel = [](UIPopAnimate& p, Node&) { p.CancelClose(); };
    // The window was hidden at 0.5 s, so it has to be activated before it can start again.
    auto startAgain = [](UIPopAnimate& p, Node& w) {
        w.SetActive(true);
        p.PopStart(nullptr);
    };
    const Case cases[] = {
        {false, popEnd, nullptr, 0, 0, "right after the close"},
        {false, popEnd, nullptr, 0.3, 0, "halfway out"},
        {true, autoEnd, nullptr, 1.3, 0, "during the automatic close"},
        {false, popEnd, cancel, 0.3, 1, "the close cancelled by a reopen"},
        {false, popEnd, startAgain, 0.7, 1, "hidden, then shown again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeManualWindow();
        pop->isFadeOutDisable = true;
        pop->isAutoEndAnimate = c.autoClose;
        Node* holder = Node::Create("getBtn", window);
        auto* button = holder->AddComponent<Button>();
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        // Shows that the button works before the close; otherwise a count of 0 later would prove
        // nothing.
        button->Click();
        ASSERT_EQ(clicks, 1) << "a shown window takes presses";
        clicks = 0;
        c.close(*pop, *window);
        Past(c.after);
        if (c.back) c.back(*pop, *window);
        button->Click();
        EXPECT_EQ(clicks, c.clicks);
        Node::DestroyImmediate(window);
    }
}
