#include "platform/core/busy_latch.h"

#include <gtest/gtest.h>

using reef::BusyLatch;

// A double tap: the second press is refused until the first sequence ends, and only the
// holder's own take lets go.
TEST(BusyLatchTest, RefusesPressesUntilItsSequenceEnds) {
    BusyLatch latch;
    const uint32_t first = latch.TryTake();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(latch.TryTake(), 0u);
    latch.Release(0);
    EXPECT_TRUE(latch.Busy());
    latch.Release(first);
    EXPECT_FALSE(latch.Busy());
    const uint32_t second = latch.TryTake();
    EXPECT_NE(second, 0u);
    EXPECT_NE(second, first);
    latch.Release(first);  // a late end of the first sequence must not free the second
    EXPECT_TRUE(latch.Holds(second));
}

TEST(BusyLatchTest, ResetMakesTheHoldersTakeStale) {
    BusyLatch latch;
    const uint32_t stale = latch.TryTake();
    latch.Reset();
    EXPECT_FALSE(latch.Holds(stale));
    const uint32_t fresh = latch.TryTake();
    ASSERT_NE(fresh, 0u);
    latch.Release(stale);
    EXPECT_TRUE(latch.Holds(fresh));
}
