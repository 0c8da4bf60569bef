// SimGame: the real game scene run headless for the economy simulator. Nothing is drawn
// and the wall clock is manual; time moves only in fixed steps (Run) or jumps while the
// player is away (LeaveAndReturn, which closes and reopens the game scene so the offline
// income comes through the game's own start-up path).
//
// Every action goes through the handler the scene's own button or drag calls, so a bot
// plays by exactly the rules a player meets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game_state/save_data.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

class UIGameMain;

struct SimSetup {
    std::string contentDir;  // the game's content root; empty: the default root
    std::string fishTable;   // a fish table CSV file; empty: the shipped one
    uint64_t seed = 1;
    double step = 0.25;      // seconds of one fixed frame
    reef::DateTime start{2026, 1, 5, 8, 0, 0};
};

// What happened so far, counted by the driver as the game reports it.
struct SimCounters {
    int64_t merges = 0;
    int64_t chests = 0;         // chests opened
    int64_t coinFish = 0;       // coin fish collected
    int64_t offlineClaims = 0;
    double offlineCoins = 0;    // coins the offline window paid
    double lapCoins = 0;        // coins the pool's laps paid
};

class SimGame {
public:
    // Boots the game scene on a fresh save. Null with `error` set when the content or the
    // fish table cannot be used.
    static std::unique_ptr<SimGame> Start(const SimSetup& setup, std::string& error);
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    // Runs the game for `seconds` in fixed steps (the last one shorter when needed).
    void Run(double seconds);
    // One fixed step.
    void Step();
    // The player closes the game, stays away `seconds`, and starts it again.
    void LeaveAndReturn(double seconds);
    // Seconds since the start, time away included.
    double Elapsed() const { return elapsed_; }
    double StepSeconds() const { return setup_.step; }
    // The engine running the game scene (tests drive its pointer input).
    reef::Engine& Engine() { return *engine_; }

    // --- actions: each the handler of the scene's own button or drop
    bool Buy();                   // the buy button; false when the coins do not reach
    void Drop(int from, int to);  // a cell's fish dropped on another cell (move, swap, merge)
    void Sell(int cell);          // a cell's fish dropped on the delete button
    void ToPool(int cell);        // the cell's out button
    void FromPool(int cell);      // the cell's back button
    bool TapChest();              // the chest, when one waits in a cell
    bool TapCoinFish();           // the coin fish, when one waits in a cell
    bool SpeedUp();               // the speed-up button, when it is idle
    // Answers every open window the way that pays most: the offline income doubled, the
    // unlock gift, the coin fish's coins, the red packet; other windows are closed.
    void AnswerWindows();

    // --- reading the game
    const SaveData& Save() const;
    UIGameMain* Screen() const;
    double BuyPrice() const;        // the price of the buy button's fish
    int BestLevel() const;          // best fish reached, 1-based (LV.n)
    int Dragons() const;            // dragons granted so far
    double IncomePerSecond() const; // the pool's coins per second (the income line, base rate)

    SimCounters counters;

private:
    SimGame() = default;
    void OpenGame();
    static void OnLap(int level);

    SimSetup setup_;
    std::unique_ptr<reef::Engine> engine_;
    double elapsed_ = 0;
    bool chestTapped_ = false;
    bool coinFishTapped_ = false;
    static inline SimGame* s_current = nullptr;  // the lap listener's game
};
