// The leave time follows play: written every few seconds and on suspend, never moved by
// time the game does not run, so the next start's offline window measures the absence.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game_state/game_save.h"
#include "game_state/leave_time_keeper.h"
#include "platform/core/time.h"
#include "platform/services/datetime_text.h"
#include "platform/services/settings.h"

namespace {

class LeaveTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        reef::Settings::OpenInMemory();
        GameSave::Destroy();
        reef::WallClock::SetManual(*reef::ParseDateTime("2027/1/1 10:00:00"));
        keeper = reef::Node::Create("GameManager")->AddComponent<LeaveTimeKeeper>();
    }
    void TearDown() override {
        reef::WallClock::UseSystem();
        GameSave::Destroy();
        reef::Settings::Close();
    }
    // The leave time as stored, in seconds after 10:00:00; -1 when none is stored.
    static double StoredLeave() {
        std::string text = reef::Settings::GetString(GameSave::kKey);
        if (text.empty()) return -1;
        std::string sign = nlohmann::json::parse(text).value("signTime", "");
        if (sign.empty()) return -1;
        return reef::ParseDateTime(sign)->TotalSeconds() -
               reef::ParseDateTime("2027/1/1 10:00:00")->TotalSeconds();
    }
    reef::Engine engine;
    LeaveTimeKeeper* keeper = nullptr;
};

TEST_F(LeaveTimeTest, PlayKeepsItCurrentEveryFewSeconds) {
    struct Step {
        double play;    // seconds of frames run
        double stored;  // the stored leave time after them (-1 none), to the second
    };
    const Step steps[] = {
        {LeaveTimeKeeper::kEverySeconds - 0.5, -1},  // not yet due
        {1.0, 5},
        {LeaveTimeKeeper::kEverySeconds - 1.0, 5},  // between two writes it stands
        {1.0, 10},
    };
    for (const Step& s : steps) {
        engine.RunSeconds(s.play);
        EXPECT_NEAR(StoredLeave(), s.stored, s.stored < 0 ? 0 : 1.0) << "after " << s.play << " s more";
    }
}

TEST_F(LeaveTimeTest, TimeTheGameDoesNotRunLeavesItWhereThePlayerLeft) {
    engine.RunSeconds(LeaveTimeKeeper::kEverySeconds + 0.5);
    const double left = StoredLeave();
    ASSERT_NEAR(left, 5, 1.0);
    reef::WallClock::Advance(2 * 3600);  // the tab was closed: no frames, no writes
    EXPECT_EQ(StoredLeave(), left);
    // Back two hours later, the first frames change nothing before the next due write.
    engine.RunSeconds(1.0);
    EXPECT_EQ(StoredLeave(), left);
}

TEST_F(LeaveTimeTest, SuspendWritesAtOnceAndRestartsTheInterval) {
    engine.RunSeconds(2.0);
    ASSERT_EQ(StoredLeave(), -1);
    engine.Suspend();  // the page is hidden: maybe the last moment the game runs
    const double hidden = StoredLeave();
    EXPECT_NEAR(hidden, 2, 0.1);
    engine.RunSeconds(LeaveTimeKeeper::kEverySeconds - 0.5);
    EXPECT_EQ(StoredLeave(), hidden) << "the next write is due a full interval after the suspend";
    engine.RunSeconds(1.0);
    EXPECT_NEAR(StoredLeave(), 2 + LeaveTimeKeeper::kEverySeconds, 1.0);
}

}  // namespace
