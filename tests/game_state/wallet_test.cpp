// The wallet: what it refuses (and that a refusal changes nothing), what it announces, and
// that changes made during a frame reach the store in one write by the frame's end.
#include "game_state/wallet.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_state/game_save.h"
#include "platform/core/engine.h"
#include "platform/services/json_record.h"
#include "platform/services/settings.h"

namespace {

// An in-memory store that counts the writes of the save record.
struct CountingStore final : reef::SettingsBackend {
    // The transparent comparator lets find and contains take a string_view without building a
    // string first.
    std::map<std::string, reef::SettingValue, std::less<>> values;
    // Points at the fixture's counter, because the store itself is handed over to Settings and the
    // test keeps no pointer to it. The fixture must outlive the store.
    int* saveWrites;
    explicit CountingStore(int* w) : saveWrites(w) {}
    std::optional<reef::SettingValue> Read(std::string_view key) override {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    bool Write(std::string_view key, const reef::SettingValue& v) override {
        // Other keys are stored but not counted, so an unrelated setting can't disturb the write
        // counts.
        if (key == GameSave::kKey) ++*saveWrites;
        values.insert_or_assign(std::string(key), v);
        return true;
    }
    bool Has(std::string_view key) override { return values.contains(key); }
    bool Delete(std::string_view key) override { return values.erase(std::string(key)) > 0; }
    bool DeleteAll() override {
        values.clear();
        return true;
    }
};

// Runs an action in its update step, inside a frame.
class InFrame : public reef::Component {
    REEF_COMPONENT(InFrame)
  public:
    // Empty until a test sets it, so the first step can start the component without touching the
    // wallet.
    std::function<void()> atUpdate;
    void OnUpdate() override {
        if (atUpdate) atUpdate();
    }
};

// Gives a test an empty store, a save not yet loaded and a listener that records wallet changes in
// order. The writes and heard members are what the tests compare against.
class WalletTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reef::Settings::SetBackend(std::make_unique<CountingStore>(&writes));
        // Comes after the new backend is in place, so the next access to the save loads from the
        // empty store and not from data kept by an earlier test.
        GameSave::Destroy();
        listener =
            Wallet::Changed().AddListener([this](const WalletChange& c) { heard.push_back(c); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does. The store
        // is closed last, while the counter it points to still exists.
        Wallet::Changed().RemoveListener(listener);
        GameSave::Destroy();
        reef::Settings::Close();
    }
    // The record's raw text in the store, which shows what was really written, whereas
    // GameSave::Data() shows only what is in memory.
    static std::string Stored() { return reef::Settings::GetString(GameSave::kKey); }

    int writes = 0;
    std::vector<WalletChange> heard;
    reef::ListenerId listener = 0;
};

TEST_F(WalletTest, RefusedAmountsChangeNothingWriteNothingAndAnnounceNothing) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kMax = std::numeric_limits<double>::max();
    struct Case {
        const char* what;
        double coins;  // held before the call
        int autoMerges;
        std::function<bool()> call;
    };
    // Spending -50 of 100 would leave 150 if it were simply subtracted, and kMax plus kMax becomes
    // infinity. NaN compares false with everything, so a bare "more than held" test would let it
    // through.
    const Case cases[] = {
        {"credit NaN", 100, 5, [] { return Wallet::Credit(kNaN, WalletReason::Lap); }},
        {"credit infinity", 100, 5, [] { return Wallet::Credit(kInf, WalletReason::Offline); }},
        {"credit negative", 100, 5, [] { return Wallet::Credit(-1, WalletReason::Sale); }},
        {"credit past the largest sum", kMax, 5,
         [] { return Wallet::Credit(kMax, WalletReason::Offline); }},
        {"spend NaN", 100, 5, [] { return Wallet::Spend(kNaN, WalletReason::BuyFish); }},
        {"spend infinity", 100, 5, [] { return Wallet::Spend(kInf, WalletReason::BuyFish); }},
        {"spend negative", 100, 5, [] { return Wallet::Spend(-50, WalletReason::BuyFish); }},
        {"spend more than held", 100, 5,
         [] { return Wallet::Spend(100.5, WalletReason::BuyFish); }},
        {"cash negative", 100, 5, [] { return Wallet::CreditCash(-1, WalletReason::RedPacket); }},
        {"red packets negative", 100, 5,
         [] { return Wallet::CreditRedPackets(-7, WalletReason::RedPacketBonus); }},
        {"auto-merge with none left", 100, 0, [] { return Wallet::UseAutoMerge(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigned straight to the record, which neither announces the change nor marks the save
        // dirty. The checks below therefore see only what the refused call did.
        GameSave::Data().coins = c.coins;
        GameSave::Data().autoMixCount = c.autoMerges;
        // The whole record as text: a refused call that altered some other field would show up
        // too.
        const std::string before = reef::ToJson(GameSave::Data());
        writes = 0;
        heard.clear();
        EXPECT_FALSE(c.call());
        EXPECT_EQ(reef::ToJson(GameSave::Data()), before);
        EXPECT_EQ(writes, 0);
        EXPECT_TRUE(heard.empty());
        // No write so far is not enough: a dirty mark would still cause one later.
        EXPECT_FALSE(GameSave::IsDirty());
    }
}

TEST_F(WalletTest, AcceptedChangesMoveTheirCounterAndAnnounceIt) {
    // A reference to the live record, so the later reads through d see what the wallet calls
    // changed.
    SaveData& d = GameSave::Data();
    d.coins = 100;
    // The limit is inclusive: exactly 100 can be paid from 100, half a coin more cannot.
    EXPECT_TRUE(Wallet::CanAfford(100));
    EXPECT_FALSE(Wallet::CanAfford(100.5));
    EXPECT_FALSE(Wallet::CanAfford(std::numeric_limits<double>::quiet_NaN()));

    EXPECT_TRUE(Wallet::Spend(100, WalletReason::BuyFish));  // all of it: allowed
    EXPECT_EQ(d.coins, 0);
    EXPECT_TRUE(Wallet::Credit(2.5e15, WalletReason::Offline));  // past 32 bits: kept whole
    // Exact comparison works here, since a double holds whole numbers exactly up to about 9e15.
    EXPECT_EQ(d.coins, 2.5e15);
    EXPECT_TRUE(
        Wallet::Credit(0, WalletReason::Lap));  // a lap that earns nothing: no change to tell
    d.autoMixCount = 1;
    EXPECT_TRUE(Wallet::UseAutoMerge());
    EXPECT_EQ(d.autoMixCount, 0);

    // Four calls that change or credit something were accepted, but the credit of 0 is not
    // announced, which leaves three. The assertion stops the test here if the indexes below would
    // run past the end.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].purse, Purse::Coins);
    EXPECT_EQ(heard[0].reason, WalletReason::BuyFish);
    EXPECT_EQ(heard[0].before, 100);
    EXPECT_EQ(heard[0].after, 0);
    EXPECT_EQ(heard[1].reason, WalletReason::Offline);
    EXPECT_EQ(heard[1].after, 2.5e15);
    EXPECT_EQ(heard[2].purse, Purse::AutoMerges);
    EXPECT_EQ(heard[2].after, 0);
    // Outside a frame each change is written at once: nothing is left waiting.
    EXPECT_EQ(writes, 3);
    EXPECT_FALSE(GameSave::IsDirty());
}

TEST_F(WalletTest, CashAndRedPacketsStayAtTheTopOfTheirRange) {
    SaveData& d = GameSave::Data();
    // Ten below the limit, so a credit of 11 is one too many. It is still accepted, and the
    // counter stops at kMaxCounter; the player loses the excess, not the whole credit.
    d.fakeRPNum = kMaxCounter - 10;
    d.rpNum = 5;
    EXPECT_TRUE(Wallet::CreditCash(11, WalletReason::RedPacket));
    EXPECT_EQ(d.fakeRPNum, kMaxCounter);
    // The sum would be twice the limit. The call returns true although the counter can't move.
    EXPECT_TRUE(Wallet::CreditCash(kMaxCounter, WalletReason::RedPacket));
    EXPECT_EQ(d.fakeRPNum, kMaxCounter);
    // Far from the limit the amount is simply added: 5 + 300 = 305.
    EXPECT_TRUE(Wallet::CreditRedPackets(300, WalletReason::RedPacketBonus));
    EXPECT_EQ(d.rpNum, 305);
    // The raise at the top changed nothing, so only two changes were told.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].purse, Purse::Cash);
    EXPECT_EQ(heard[1].purse, Purse::RedPackets);
}

TEST_F(WalletTest, ChangesDuringAFrameReachTheStoreInOneWriteByTheFrameEnd) {
    reef::Engine engine;
    engine.CreateScene("wallet");
    InFrame* step = reef::Node::Create("step")->AddComponent<InFrame>();
    engine.Step(1.0 / 60);  // starts the component
    // Set only after the first step, and the write count is cleared below, so that nothing done
    // while starting the component counts towards the frames under test.
    GameSave::Data().coins = 1000;
    GameSave::Data().rpNum = 0;
    writes = 0;

    // Coins go 1000 + 50 + 25 - 300 = 775, and red packets 0 + 3 = 3. Written one by one, these
    // four changes would take four writes.
    step->atUpdate = [] {
        EXPECT_TRUE(Wallet::Credit(50, WalletReason::Lap));
        EXPECT_TRUE(Wallet::Credit(25, WalletReason::Lap));
        EXPECT_TRUE(Wallet::Spend(300, WalletReason::BuyFish));
        EXPECT_TRUE(Wallet::CreditRedPackets(3, WalletReason::RedPacketBonus));
        EXPECT_TRUE(GameSave::IsDirty());  // marked, not yet written
    };
    engine.Step(1.0 / 60);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(GameSave::IsDirty());
    // Parsed back from the store, so this proves that the single write carried the final values of
    // both counters and not those after the first change.
    auto stored = reef::FromJson<SaveData>(Stored());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->coins, 775);
    EXPECT_EQ(stored->rpNum, 3);

    // A frame that changes nothing writes nothing; a refused change neither.
    step->atUpdate = [] { EXPECT_FALSE(Wallet::Spend(1e9, WalletReason::BuyFish)); };
    engine.Step(1.0 / 60);
    EXPECT_EQ(writes, 1);

    // A whole save made in the frame covers the marked change: still one write.
    step->atUpdate = [] {
        // The credit marks the save and Save() then writes it. The count goes from 1 to 2, so the
        // frame's end doesn't write the same change a second time.
        Wallet::Credit(1, WalletReason::CoinFish);
        GameSave::Save();
    };
    engine.Step(1.0 / 60);
    EXPECT_EQ(writes, 2);
}

}  // namespace
