/*
 * Checks a number that rolls towards a target and writes itself to a label. The first test calls
 * the static formatter alone, with a table of values for its styles. The others run a live
 * component: setting a target requests a roll, which starts at once or after a delay, closes part
 * of the gap in each frame, snaps onto the target when near and then sends the end event. Creation
 * normally makes such a request too, so tests either let it finish and reset the end counter, or
 * re-aim it before the first frame.
 */
#include "ui_widgets/ui_roll_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/ui/text_label.h"

using namespace reef;

namespace {

using VT = UIRollNumber::VALUE_TYPE;

// Integers round halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and −2.5 gives −2. From
// 1e7 on they switch to an exponent with at most seven significant digits, so 9999999 is the last
// one written plainly.
TEST(RollNumberFormat, EveryStyleWritesItsText) {
    const float inf = std::numeric_limits<float>::infinity();
    // The largest finite float and infinity both read MAX in the KMBT style.
    const float maxf = std::numeric_limits<float>::max();
    // The fixed styles round halves up, 0.25 to 0.3, and drop the sign of a result that rounds to
    // zero. Timers cut off fractions, and the short one lets minutes pass 60: 3725 s is 62 × 60 +
    // 5. KMBT picks its suffix before rounding, keeps T beyond a thousand trillions and gives
    // −5000 no suffix.
    struct Case {
        float v;
        VT type;
        const char* text;
    } cases[] = {
        {0, UIRollNumber::INTEGER, "0"},
        {2.5f, UIRollNumber::INTEGER, "2"},
        {3.5f, UIRollNumber::INTEGER, "4"},
        {-2.5f, UIRollNumber::INTEGER, "-2"},
        {9999999, UIRollNumber::INTEGER, "9999999"},
        {1e7f, UIRollNumber::INTEGER, "1E+07"},
        {12345678, UIRollNumber::INTEGER, "1.234568E+07"},
        {1.234f, UIRollNumber::FIXED_2, "1.23"},
        {1.005f, UIRollNumber::FIXED_2, "1.01"},  // from its 7 digits, 1.005000
        {-0.001f, UIRollNumber::FIXED_2, "0.00"},
        {1234.5f, UIRollNumber::FIXED_2, "1234.50"},
        {0.25f, UIRollNumber::FIXED_1, "0.3"},
        {-12.34f, UIRollNumber::FIXED_1, "-12.3"},
        {65, UIRollNumber::TIMER, "01:05"},
        {3725, UIRollNumber::TIMER, "62:05"},
        {59.9f, UIRollNumber::TIMER, "00:59"},
        {3725, UIRollNumber::TIMER_FULL, "1:02:05"},
        {59, UIRollNumber::TIMER_FULL, "0:00:59"},
        {0.125f, UIRollNumber::PERCENTAGE, "12%"},
        {0.5f, UIRollNumber::PERCENTAGE, "50%"},
        {999.4f, UIRollNumber::KMBT_FIXED2, "999"},
        {999.6f, UIRollNumber::KMBT_FIXED2, "1000"},  // the step looks at the unrounded value
        {1000, UIRollNumber::KMBT_FIXED2, "1.00K"},
        {12345, UIRollNumber::KMBT_FIXED2, "12.35K"},
        {1234567, UIRollNumber::KMBT_FIXED2, "1.23M"},
        {2.5e9f, UIRollNumber::KMBT_FIXED2, "2.50B"},
        {3e12f, UIRollNumber::KMBT_FIXED2, "3.00T"},
        {1e15f, UIRollNumber::KMBT_FIXED2, "1000.00T"},
        {-5000, UIRollNumber::KMBT_FIXED2, "-5000"},
        {0.5f, UIRollNumber::KMBT_FIXED2, "0"},
        {maxf, UIRollNumber::KMBT_FIXED2, "MAX"},
        {inf, UIRollNumber::KMBT_FIXED2, "MAX"},
        {1234567.4f, UIRollNumber::THOUSAND_SEPARATOR, "1,234,567"},
        {999.5f, UIRollNumber::THOUSAND_SEPARATOR, "1,000"},
        {-1234, UIRollNumber::THOUSAND_SEPARATOR, "-1,234"},
        {0, UIRollNumber::THOUSAND_SEPARATOR, "0"},
        {123, UIRollNumber::CUSTOMER, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIRollNumber::Format(c.v, c.type), c.text) << c.v << " as " << c.type;
}

class RollTest : public ::testing::Test {
  protected:
    // A label with a rolling number, set up by `setup` before it is created.
    template <class F>
    UIRollNumber* Make(F setup) {
        Node* n = Node::Create("cashNum");
        // The node is inactive until the setup has run and the end listener is attached, so the
        // request made at creation uses those settings and its end is counted.
        n->SetActive(false);
        label = n->AddComponent<TextLabel>();
        // The text is one no style produces, so a test can tell that the label was never written.
        label->SetText("start");
        roll = n->AddComponent<UIRollNumber>();
        setup(*roll);
        roll->scrollEndEvent.AddListener([this] { ++ends; });
        n->SetActive(true);
        return roll;
    }
    UIRollNumber* Make() {
        return Make([](UIRollNumber&) {});
    }
    // Frames until the roll ends (at most `limit`).
    int FramesToEnd(int limit = 1000) {
        int frames = 0;
        // The counter is compared with its value on entry, so it need not be zero. If no roll
        // ends, the loop stops at the limit and returns it.
        for (int before = ends; ends == before && frames < limit; ++frames) engine.RunFrames(1);
        return frames;
    }
    Engine engine;
    TextLabel* label = nullptr;
    UIRollNumber* roll = nullptr;
    int ends = 0;
};

TEST_F(RollTest, TheTextAroundTheNumberAndThePlusSign) {
    // The plus goes in front of the whole text, not the number, hence +x5. Zero counts as
    // positive, a negative value keeps just its minus, and every placeholder is filled in. A
    // template without one is replaced by the bare number.
    struct Case {
        const char* tmpl;
        bool plus;
        float value;
        const char* text;
    } cases[] = {
        {"{{0}}", true, 0, "+0"},
        {"x{{0}}", true, 5, "+x5"},
        {"{{0}}/{{0}}元", false, 5, "5/5元"},
        {"no placeholder", false, 7, "7"},
        {"{{0}}", true, -3, "-3"},
    };
    Make();
    for (const Case& c : cases) {
        roll->formatTemplate = c.tmpl;
        roll->showPlusSymbol = c.plus;
        roll->value = c.value;
        roll->UpdateText();
        EXPECT_EQ(label->Text(), c.text) << c.tmpl;
    }
}

TEST_F(RollTest, TheLabelOnTheNodeIsFoundAndShownAtCreation) {
    Make([](UIRollNumber& r) {
        // Even with no gap to close, the request still takes a frame before it ends.
        r.value = 12;
        r._targetValue = 12;
    });
    EXPECT_EQ(roll->textLabel.Get(), label);
    EXPECT_EQ(label->Text(), "12");
    EXPECT_TRUE(roll->isScrolling) << "a request follows, so the end event comes next frame";
    engine.RunFrames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(roll->isScrolling);
}

TEST_F(RollTest, WithoutPlayAtStartNothingIsShownOrRolled) {
    Make([](UIRollNumber& r) {
        r.playAtStart = false;
        // The target is away from the starting value, so a roll started by mistake would rewrite
        // the label.
        r._targetValue = 50;
    });
    engine.RunFrames(10);
    EXPECT_EQ(label->Text(), "start");
    EXPECT_EQ(ends, 0);
}

TEST_F(RollTest, EachFrameClosesItsShareOfTheGap) {
    // The share closed per frame is lerp × dt × 60, at most 1. With 0.1 at 1/30 s it is 0.2, so
    // the first frame reaches 20, and 100 × 0.8^n falls to 0.001 at n = 52. With 0.5 the gap
    // halves, which takes 17 frames since 2^17 is the first power of two above 100000.
    struct Case {
        float lerp;
        double dt;
        float afterOne;
        int framesToEnd;
    } cases[] = {
        // 100 × 0.9^n ≤ 0.001 from n = 110
        {0.1f, 1 / 60.0, 10, 110}, {0.5f, 1 / 60.0, 50, 17},
        {0.1f, 1 / 30.0, 20, 52},                             // a slow frame closes twice the share
        {1.0f, 1 / 60.0, 100, 1},  {2.0f, 1 / 60.0, 100, 1},  // the factor is clamped: no overshoot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lerp);
        engine.SetFixedStep(c.dt);
        Make([&](UIRollNumber& r) { r.lerpValue = c.lerp; });
        // No frame has run since creation, so the first request is still open. The new target
        // re-aims it, and a single end event follows.
        ends = 0;
        roll->targetValue(100);
        engine.Step(c.dt);
        EXPECT_NEAR(roll->value, c.afterOne, 1e-3);
        // Counting starts at 1 because a step was already taken above; with a factor of 1 the roll
        // has ended by then and the loop is skipped.
        int frames = 1;
        for (; ends == 0 && frames < 1000; ++frames) engine.Step(c.dt);
        EXPECT_EQ(frames, c.framesToEnd);
        EXPECT_EQ(roll->value, 100) << "snapped onto the target";
        EXPECT_EQ(ends, 1);
        Node::DestroyImmediate(roll->GetNode());
    }
}

// Large targets, where a float's steps are wider than the snap distance: the roll still
// ends, once, exactly on the target, and the label shows the target.
TEST_F(RollTest, LargeTargetsSettleExactlyOnTheTarget) {
    // Near 9999999 neighbouring floats are 1 apart. With a gap of 1 left, adding a tenth of it
    // rounds back to the same value, so a roll that relied on the lerp alone would stall there and
    // never come within the snap distance.
    struct Case {
        float from, to;
        UIRollNumber::VALUE_TYPE type;
        const char* text;
    } cases[] = {
        {0, 5000, UIRollNumber::INTEGER, "5000"},
        {0, 12345.678f, UIRollNumber::FIXED_2, "12345.68"},
        {0, 4000000, UIRollNumber::INTEGER, "4000000"},
        {0, 9999999, UIRollNumber::INTEGER, "9999999"},
        {0, 9999999, UIRollNumber::THOUSAND_SEPARATOR, "9,999,999"},
        {9999999, 0, UIRollNumber::INTEGER, "0"},
        {0, -7654321, UIRollNumber::INTEGER, "-7654321"},
        {1e9f, 3e12f, UIRollNumber::KMBT_FIXED2, "3.00T"},
        {0, 1e30f, UIRollNumber::INTEGER, "1E+30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Make([&](UIRollNumber& r) {
            r.valueType = c.type;
            // Starting with no gap lets the request from creation end in the one frame below,
            // before the counter is reset.
            r.value = r._targetValue = c.from;
        });
        engine.RunFrames(1);
        ends = 0;
        roll->targetValue(c.to);
        // The limit catches a stalled roll, which would otherwise loop forever.
        EXPECT_LT(FramesToEnd(5000), 5000) << "the roll ends";
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(roll->isScrolling);
        EXPECT_EQ(roll->value, c.to);
        EXPECT_EQ(label->Text(), c.text);
        engine.RunFrames(5);
        EXPECT_EQ(ends, 1) << "and only once";
        Node::DestroyImmediate(roll->GetNode());
    }
}

TEST_F(RollTest, TheSnappedValueIsNotWrittenInTheLastFrame) {
    Make([](UIRollNumber& r) { r.valueType = UIRollNumber::FIXED_2; });
    // A value just short of the target, such as 1.004, is written as 1.00, while the target itself
    // formats as 1.01. Code that needs the exact final text has to call UpdateText after the end.
    roll->targetValue(1.005f);
    FramesToEnd();
    EXPECT_EQ(roll->value, 1.005f);
    EXPECT_EQ(label->Text(), "1.00") << "written from the value just short of the target";
    roll->UpdateText();
    EXPECT_EQ(label->Text(), "1.01");
}

TEST_F(RollTest, ANewTargetReaimsTheRunningRollAndTheEndComesOnce) {
    Make();
    roll->targetValue(100);
    engine.RunFrames(20);
    EXPECT_TRUE(roll->isScrolling);
    // The second request only changes the target of the roll in progress. It neither ends the
    // first roll nor adds an end event for it.
    roll->targetValue(-40);
    EXPECT_TRUE(roll->isScrolling);
    FramesToEnd();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(roll->value, -40);
    EXPECT_EQ(label->Text(), "-40");
    engine.RunFrames(30);
    EXPECT_EQ(ends, 1);
}

TEST_F(RollTest, ADelayedStartIsScheduledOnceAndStopCancelsIt) {
    Make([](UIRollNumber& r) { r.runWaitTimer = 0.5f; });
    engine.RunFrames(40);  // the request made at creation has started and ended
    ends = 0;
    roll->targetValue(10);
    EXPECT_TRUE(roll->isDelayWait);
    EXPECT_FALSE(roll->isScrolling);
    engine.RunFrames(15);
    roll->targetValue(20);  // no second delay: the roll still starts 0.5 s after the first
    // 15 + 14 = 29 frames stay just under the half second, which is 30 frames at 1/60 s. Two more
    // pass it, counted from the first request.
    engine.RunFrames(14);
    EXPECT_EQ(roll->value, 0);
    engine.RunFrames(2);
    EXPECT_TRUE(roll->isScrolling);
    EXPECT_FALSE(roll->isDelayWait);
    FramesToEnd();
    EXPECT_EQ(roll->value, 20);

    roll->targetValue(99);
    engine.RunFrames(10);
    roll->Stop();
    EXPECT_EQ(roll->value, 99) << "Stop jumps to the target";
    EXPECT_EQ(label->Text(), "99");
    EXPECT_FALSE(roll->isDelayWait);
    // The value is moved away from the target so that a late start would be seen changing it.
    roll->value = 5;
    engine.RunFrames(60);
    EXPECT_FALSE(roll->isScrolling) << "the cancelled start never fires";
    EXPECT_EQ(roll->value, 5);
    EXPECT_EQ(ends, 1) << "Stop sends no end event";
}

TEST_F(RollTest, ForceSetValueShowsAtOnceAndEndsOnTheNextFrameOrAfterTheDelay) {
    for (float delay : {0.0f, 0.25f}) {
        SCOPED_TRACE(delay);
        Make([&](UIRollNumber& r) { r.runWaitTimer = delay; });
        // 30 frames are half a second, enough for the request from creation to end with either
        // delay.
        engine.RunFrames(30);
        ends = 0;
        roll->targetValue(500);
        // The pending target of 500 is replaced as well, so the roll that is still due finds no
        // gap.
        roll->ForceSetValue(42);
        EXPECT_EQ(label->Text(), "42");
        EXPECT_EQ(roll->targetValue(), 42);
        int frames = FramesToEnd();
        // 0.25 s is 15 frames at 1/60 s, plus the one frame in which the roll ends.
        EXPECT_EQ(frames, delay > 0 ? 16 : 1);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(roll->value, 42);
        Node::DestroyImmediate(roll->GetNode());
    }
}

TEST_F(RollTest, AnEndListenerMayStartTheNextRoll) {
    Make();
    bool chained = false;
    roll->scrollEndEvent.AddListener([&] {
        // Without this flag each end would start another roll and the chain would never finish.
        if (!chained) {
            chained = true;
            roll->targetValue(10);
        }
    });
    roll->targetValue(5);
    FramesToEnd();
    // The new roll is requested from inside the end event, so finishing the old one must not clear
    // the scrolling state afterwards.
    EXPECT_TRUE(roll->isScrolling);
    FramesToEnd();
    EXPECT_EQ(roll->value, 10);
}

TEST_F(RollTest, CustomerStyleLeavesTheLabelToItsOwner) {
    Make([](UIRollNumber& r) {
        r.valueType = UIRollNumber::CUSTOMER;
        r.showPlusSymbol = true;
    });
    roll->targetValue(77);
    FramesToEnd();
    // This style formats to an empty text, yet the label is neither cleared nor given a lone plus
    // sign.
    EXPECT_EQ(label->Text(), "start");
}

TEST_F(RollTest, ARollWithoutALabelStillRunsAndEnds) {
    Node* n = Node::Create("bare");
    // The node is active, so the component makes its request before the listener is attached. The
    // end comes in a later frame and is still heard.
    auto* r = n->AddComponent<UIRollNumber>();
    int done = 0;
    r->scrollEndEvent.AddListener([&] { ++done; });
    r->targetValue(3);
    engine.RunFrames(200);
    EXPECT_EQ(done, 1) << "the request made at creation is re-aimed, not repeated";
    EXPECT_EQ(r->value, 3);
}

}  // namespace
