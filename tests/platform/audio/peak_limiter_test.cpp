/*
 * Runs interleaved stereo samples through the limiter, which changes them in place, then checks
 * both the samples and the gain it ended on. The gain carries over from one Process call to the
 * next, which the release test relies on when it feeds a peak and then quiet sound to the same
 * limiter.
 */
#include "platform/audio/peak_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using reef::PeakLimiter;

namespace {

constexpr int kRate = 1000;  // a small rate keeps the release times in few frames

float PeakOf(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(PeakLimiterTest, KeepsEveryFrameUnderTheCeilingAndLeavesQuietSoundAlone) {
    struct Case {
        const char* name;
        float left, right;  // a constant frame, repeated
        // The ceiling divided by the louder channel's magnitude, or 1 if that is within the
        // ceiling: for 0.1 and -4.0 it is 0.89 / 4 = 0.2225, applied to both channels.
        float expectedGain;
    } cases[] = {
        {"silence", 0, 0, 1},
        {"quiet", 0.3f, -0.2f, 1},
        {"at the ceiling", 0.89f, 0.5f, 1},
        {"twice full scale", 2.0f, -1.0f, 0.89f / 2.0f},
        {"the right channel leads", 0.1f, -4.0f, 0.89f / 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeakLimiter limiter(kRate);
        std::vector<float> mix;
        // Fifty frames make 100 samples, so mix[98] and mix[99] are the left and right of the last
        // frame.
        for (int i = 0; i < 50; ++i) mix.insert(mix.end(), {c.left, c.right});
        limiter.Process(mix.data(), 50, 2);
        EXPECT_LE(PeakOf(mix), limiter.Ceiling() + 1e-6f);
        EXPECT_NEAR(limiter.Gain(), c.expectedGain, 1e-5f);
        // Both channels get the same gain: the balance between them is kept.
        if (c.left != 0) EXPECT_NEAR(mix[98] / mix[99], c.left / c.right, 1e-4f);
    }
}

TEST(PeakLimiterTest, ReleasesBackToUnityAfterAPeak) {
    PeakLimiter limiter(kRate, 0.89f, 0.1f);  // 100 frames to recover two thirds of the way
    std::vector<float> mix = {3.0f, 3.0f};
    limiter.Process(mix.data(), 1, 2);
    EXPECT_NEAR(limiter.Gain(), 0.89f / 3.0f, 1e-5f);
    std::vector<float> quiet(2 * 100, 0.1f);
    limiter.Process(quiet.data(), 100, 2);
    // Two thirds of the way from 0.297 to 1 is about 0.77, inside these bounds.
    EXPECT_GT(limiter.Gain(), 0.7f);
    EXPECT_LT(limiter.Gain(), 0.8f) << "not back at once: no pumping on every short peak";
    std::vector<float> more(2 * 1000, 0.1f);
    limiter.Process(more.data(), 1000, 2);
    EXPECT_GT(limiter.Gain(), 0.999f);
    EXPECT_NEAR(more.back(), 0.1f, 1e-3f);
}

TEST(PeakLimiterTest, ABrokenSampleIsSilencedWithoutMutingTheMix) {
    PeakLimiter limiter(kRate);
    std::vector<float> mix = {std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(), 0.5f, 0.5f};
    limiter.Process(mix.data(), 2, 2);
    EXPECT_EQ(mix[0], 0.0f);
    EXPECT_EQ(mix[1], 0.0f);
    EXPECT_FLOAT_EQ(mix[2], 0.5f);
    // Had the infinity counted as a peak, the gain would have dropped to zero and muted the valid
    // frame after it.
    EXPECT_FLOAT_EQ(limiter.Gain(), 1.0f);
}

}  // namespace
