// The facade's state listener: it hears every change of the store's state once, whether a
// write caused it or the store changed on its own between writes (Poll).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/services/settings.h"

using namespace reef;

namespace {

// A store whose state the test sets, as a backend whose durability comes back on its own.
struct Switchable final : SettingsBackend {
    StoreState* state;
    explicit Switchable(StoreState* s) : state(s) {}
    std::optional<SettingValue> Read(std::string_view) override { return std::nullopt; }
    bool Write(std::string_view, const SettingValue&) override { return *state == StoreState::Ok; }
    bool Has(std::string_view) override { return false; }
    bool Delete(std::string_view) override { return true; }
    bool DeleteAll() override { return true; }
    StoreState State() const override { return *state; }
};

class StoreStateTest : public ::testing::Test {
protected:
    void Open(StoreState initial) {
        state = initial;
        Settings::SetBackend(std::make_unique<Switchable>(&state));
        Settings::SetStateListener([this](StoreState s) { heard.push_back(s); });
    }
    void TearDown() override {
        Settings::SetStateListener(nullptr);
        Settings::Close();
    }
    StoreState state = StoreState::Ok;
    std::vector<StoreState> heard;
};

TEST_F(StoreStateTest, PollTellsAChangeBetweenWritesOnce) {
    Open(StoreState::Ok);
    Settings::Poll();
    EXPECT_TRUE(heard.empty()) << "nothing changed";
    state = StoreState::Failing;  // the copy of a write failed after the write returned
    Settings::Poll();
    Settings::Poll();
    EXPECT_FALSE(Settings::SetInt("a", 1));
    state = StoreState::Ok;  // and a later copy arrived
    Settings::Poll();
    Settings::Poll();
    EXPECT_EQ(heard, (std::vector<StoreState>{StoreState::Failing, StoreState::Ok}));
}

TEST_F(StoreStateTest, AChangeNotYetPolledIsToldByTheNextWrite) {
    Open(StoreState::Ok);
    state = StoreState::Failing;
    Settings::Poll();
    state = StoreState::Ok;  // came back, and a write lands before the next poll
    EXPECT_TRUE(Settings::SetInt("a", 1));
    Settings::Poll();
    EXPECT_EQ(heard, (std::vector<StoreState>{StoreState::Failing, StoreState::Ok}))
        << "the recovery is told, once";
}

TEST_F(StoreStateTest, AStoreOpenedInTroubleIsNotToldAgain) {
    // The game tells the player of the opening state itself; the listener hears changes.
    for (StoreState initial : {StoreState::Failing, StoreState::Volatile, StoreState::Unreadable}) {
        heard.clear();
        Open(initial);
        Settings::Poll();
        Settings::SetInt("a", 1);
        EXPECT_TRUE(heard.empty()) << static_cast<int>(initial);
    }
}

}  // namespace
