/*
 * Checks the easing curves against a table of values worked out beforehand, and then by properties
 * that must hold for each enum value below Ease::Count. Values inside a curve may differ from the
 * table by a tiny error, while the two ends must be exact. Looking a curve up by name is tried
 * with its own name, with other spellings and with names that match nothing.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

using namespace reef;

namespace {

struct EaseRow {
    Ease ease;
    float at[5];  // values at 0, 0.25, 0.5, 0.75, 1 by the textbook formulas
};

// Worked out independently (double precision) from the Penner formulas, overshoot 1.70158.
const EaseRow kRows[] = {
    {Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {Ease::InSine, {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
    {Ease::OutSine, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {Ease::InOutSine, {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {Ease::InQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {Ease::OutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {Ease::InOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}},
    {Ease::InCubic, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {Ease::OutCubic, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {Ease::InOutCubic, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {Ease::InQuart, {0, 0.00390625f, 0.0625f, 0.3164062f, 1}},
    {Ease::OutQuart, {0, 0.6835938f, 0.9375f, 0.9960938f, 1}},
    {Ease::InOutQuart, {0, 0.03125f, 0.5f, 0.96875f, 1}},
    {Ease::InQuint, {0, 0.0009765625f, 0.03125f, 0.2373047f, 1}},
    {Ease::OutQuint, {0, 0.7626953f, 0.96875f, 0.9990234f, 1}},
    {Ease::InOutQuint, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::InExpo, {0, 0.005524272f, 0.03125f, 0.1767767f, 1}},
    {Ease::OutExpo, {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {Ease::InOutExpo, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::InCirc, {0, 0.03175416f, 0.1339746f, 0.3385622f, 1}},
    {Ease::OutCirc, {0, 0.6614378f, 0.8660254f, 0.9682458f, 1}},
    {Ease::InOutCirc, {0, 0.0669873f, 0.5f, 0.9330127f, 1}},
    {Ease::InBack, {0, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
    {Ease::OutBack, {0, 0.8174097f, 1.087697f, 1.064137f, 1}},
    {Ease::InOutBack, {0, -0.09968184f, 0.5f, 1.099682f, 1}},
    {Ease::InElastic, {0, -0.005524272f, -0.015625f, 0.08838835f, 1}},
    {Ease::OutElastic, {0, 0.9116117f, 1.015625f, 1.005524f, 1}},
    {Ease::InOutElastic, {0, 0.01196944f, 0.5f, 0.9880306f, 1}},
    {Ease::InBounce, {0, 0.02734375f, 0.234375f, 0.5273438f, 1}},
    {Ease::OutBounce, {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
    {Ease::InOutBounce, {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
};

TEST(EaseTest, EveryCurveMatchesItsFormulaAtQuarterSteps) {
    // A curve added to the enum without a row here stops the build. Ease::Count has to follow the
    // curves in the enum, since the loops below cast each number under it to an Ease.
    static_assert(std::size(kRows) == static_cast<size_t>(Ease::Count));
    for (const auto& row : kRows)
        for (int k = 0; k < 5; ++k) {
            // Quarters are exact in binary, so t carries no rounding and the 2e-6 is there for the
            // curve's own float arithmetic. InQuad at k = 3 gives 0.75 * 0.75 = 0.5625.
            float t = k * 0.25f;
            EXPECT_NEAR(EaseValue(row.ease, t), row.at[k], 2e-6f)
                << EaseName(row.ease) << " at " << t;
        }
}

TEST(EaseTest, EndsAreExactAndOutsideProgressIsClamped) {
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        auto e = static_cast<Ease>(i);
        // Exact equality matters because a plain formula can miss its ends: 2^(10t - 10) for
        // in-expo gives about 0.00098 at t = 0, not 0.
        EXPECT_EQ(EaseValue(e, 0), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1), 1.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << EaseName(e);
    }
}

// The third argument is s in (s + 1)t^3 - s*t^2. At t = 0.5 the default gives the table's -0.0877.
TEST(EaseTest, BackOvershootIsAdjustable) {
    // With no overshoot, in-back is the plain cubic.
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 0), 0.125f, 1e-6f);
}

TEST(EaseTest, NamesRoundTripAndAcceptSeparators) {
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        auto e = static_cast<Ease>(i);
        // The lookup returns an optional, so a name it fails to recognise breaks this comparison
        // too.
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    // Hyphens and all-lowercase spellings are accepted; an unknown or empty name gives no value
    // instead of a fallback curve.
    EXPECT_EQ(EaseFromName("in-out-back"), Ease::InOutBack);
    EXPECT_EQ(EaseFromName("outquad"), Ease::OutQuad);
    EXPECT_FALSE(EaseFromName("wobble").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

}  // namespace
