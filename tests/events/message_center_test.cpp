/*
 * Exercises the shared MessageCenter, which keeps callbacks with and without EventData under a
 * key, and the readers that convert EventData values. On adds a callback, and Emit runs the kind
 * that fits its arguments. Unlike the GlobalEvent registry, it warns about unknown keys, and Off
 * takes out every copy of a callback. The last test needs no center and checks the conversions by
 * themselves.
 */
#include "events/message_center.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/log.h"

using namespace BrinEvents;

namespace {

struct Receiver {
    int plain = 0;
    std::vector<int> data;
    void OnPlain() { ++plain; }
    // Reads the second value, so EventData(0, 42) records 42.
    void OnData(const EventData& d) { data.push_back(d.CorventToInt(1)); }
};

class MessageCenterTest : public ::testing::Test {
  protected:
    // The instance outlives a test while its lists point to that test's receiver, so each test
    // begins with Init.
    void SetUp() override { MessageCenter::Instance()->Init(); }
    MessageCenter& mc = *MessageCenter::Instance();
    Receiver r;
};

TEST_F(MessageCenterTest, EmitsToTheMatchingKindOfList) {
    mc.On("k", &r, &Receiver::OnPlain);
    mc.On("k", &r, &Receiver::OnData);
    mc.On("k", &r, &Receiver::OnPlain);  // added twice, runs twice
    mc.Emit("k");
    EXPECT_EQ(r.plain, 2);
    EXPECT_TRUE(r.data.empty());
    mc.Emit("k", EventData(0, 42));
    EXPECT_EQ(r.data, std::vector<int>{42});
    EXPECT_EQ(r.plain, 2);
}

TEST_F(MessageCenterTest, WarnsForKeysNeverSetUp) {
    reef::LogCapture log;
    mc.Emit("nope");
    EXPECT_TRUE(log.Contains(reef::LogLevel::Warning, "[emit]没有这个定义的事件:nope"));
    mc.Off("gone", &r, &Receiver::OnPlain);
    EXPECT_TRUE(log.Contains(reef::LogLevel::Warning, "[off]没有这个定义的事件:gone"));
    EXPECT_EQ(r.plain, 0);
}

TEST_F(MessageCenterTest, OffRemovesEveryOccurrenceAndKeepsTheEmptyList) {
    mc.On("k", &r, &Receiver::OnPlain);
    mc.On("k", &r, &Receiver::OnPlain);
    mc.Off("k", Callback<>(&r, &Receiver::OnPlain));
    // The key is still known after Off, so emitting to its empty list is silent. Once Remove has
    // dropped the key, the same Emit gives the one warning counted below.
    reef::LogCapture log;
    mc.Emit("k");
    EXPECT_EQ(r.plain, 0);
    EXPECT_TRUE(log.Entries().empty());
    mc.Remove("k");
    mc.Emit("k");
    EXPECT_EQ(log.Count(reef::LogLevel::Warning), 1);
}

// Adds a callback and then clears everything from inside an Emit. The receiver's count tells the
// outcomes apart: 2 if the addition took effect at once, 0 if the clearing did, 1 if neither.
struct Rewirer {
    Receiver* other;
    int runs = 0;
    void OnPlain() {
        ++runs;
        MessageCenter::Instance()->On("k", other, &Receiver::OnPlain);
        MessageCenter::Instance()->ClearAll();
    }
};

TEST_F(MessageCenterTest, ChangesDuringEmitApplyFromTheNextEmit) {
    Rewirer w{&r};
    mc.On("k", &w, &Rewirer::OnPlain);
    mc.On("k", &r, &Receiver::OnPlain);
    mc.Emit("k");
    EXPECT_EQ(w.runs, 1);
    EXPECT_EQ(r.plain, 1);  // the list as it stood when Emit began
}

TEST(EventDataTest, ReadersConvert) {
    EventData d(std::string("12"), 3.5f, true, std::string("x"), 2.5);
    EXPECT_EQ(d.CorventToInt(0), 12);
    EXPECT_EQ(d.CorventToInt(7), 12);  // any other index reads param0
    EXPECT_EQ(d.CorventToInt(1), 4);   // 3.5 rounds half to even
    // 2.5 goes down to the even 2, where rounding halves up would give 3.
    EXPECT_EQ(d.CorventToInt(4), 2);
    EXPECT_EQ(d.CorventToInt(2), 1);
    EXPECT_EQ(d.CorventToInt(3), 0);  // not a number
    EXPECT_EQ(d.CorventToString(1), "3.5");
    EXPECT_EQ(d.CorventToString(2), "true");
    EXPECT_FLOAT_EQ(d.CorventToFloat(0), 12);
    EXPECT_TRUE(d.CorventToBool(2));
    // A number other than 0 reads as true, here 3.5.
    EXPECT_TRUE(d.CorventToBool(1));
    EXPECT_FALSE(d.CorventToBool(3));
    EventData none;
    EXPECT_EQ(none.CorventToString(1), "");
    EXPECT_EQ(none.CorventToInt(1), 0);
    EXPECT_FALSE(none.CorventToBool(1));
    // Values at the edge of the readers: no finite number, a bool word with spaces and capitals, a
    // char, and 2 to the power of 40.
    EventData odd(std::numeric_limits<double>::infinity(), std::string(" TRUE "), 'c',
                  int64_t{1} << 40);
    EXPECT_EQ(odd.CorventToInt(0), 0);
    EXPECT_TRUE(odd.CorventToBool(1));
    EXPECT_EQ(odd.CorventToString(2), "");  // a type the readers do not know
    EXPECT_EQ(odd.CorventToString(3), "1099511627776");
    EXPECT_EQ(odd.CorventToInt(3), 0);  // beyond int32
}

}  // namespace
