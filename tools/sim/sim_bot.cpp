/*
 * Drives a simulated game with rule-based players and gathers what happened into one result.
 * RunStrategy starts the game and then loops: Act plays, Step advances the game, and the
 * milestones and any due sample are read from the new state. Act paces the grid moves and leaves
 * the choice to MoveOnce, which decides on a Board, a snapshot built from the save data. Between
 * moves the bot carries over just its strategy and the time of its next move.
 */
#include "sim_bot.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

#include "main_screen/ui_game_main.h"

namespace {

// The last two values are seconds of play and of absence; rows without them keep the default 0 and
// play without a break. Casual plays 300 s and is away 28800 - 300 = 28500 s, so its cycle is
// exactly 8 hours.
constexpr StrategyInfo kStrategies[] = {
    {Strategy::Greedy, "greedy", "buys whenever coins and a cell allow, merges otherwise, keeps 3 fish in the pool"},
    {Strategy::MergeFirst, "merge", "merges every pair before buying, keeps 4 fish in the pool"},
    {Strategy::Pool, "pool", "keeps every unpaired fish in the pool (up to 7), one cell for buying"},
    {Strategy::Returner, "returner",
     "plays 20 minutes every 4 hours like merge-first with 6 pool fish; collects the offline income doubled",
     20 * 60, 4 * 3600},
    {Strategy::Casual, "casual", "plays 5 minutes three times a day like the returner", 5 * 60, 8 * 3600 - 5 * 60},
};

// The grid as the bot sees it: the level in each cell (-1 for none), on the grid or in the pool.
struct Board {
    std::array<int, kCellCount> grid{};  // a fish lying in the cell, else -1
    std::array<int, kCellCount> pool{};  // the cell's fish in the pool, else -1
    int empty = 0;
    int pooled = 0;
    explicit Board(const SaveData& d) {
        for (int i = 0; i < kCellCount; ++i) {
            const int code = d.levelNowList[i];
            grid[i] = code >= 0 ? code : -1;
            pool[i] = code == kCellInPool ? d.fishInPoorList[i] : -1;
            // A cell marked kCellInPool is -1 in grid but is not counted here, so a negative grid
            // entry alone does not mean a free cell.
            empty += code == kCellEmpty;
            pooled += pool[i] >= 0;
        }
    }
    // Another cell holding `level` on the grid (or, with inPool, in the pool), or -1.
    int Partner(int self, int level, bool inPool) const {
        for (int j = 0; j < kCellCount; ++j)
            if (j != self && (inPool ? pool[j] : grid[j]) == level) return j;
        return -1;
    }
};

}  // namespace

std::span<const StrategyInfo> Strategies() { return kStrategies; }

const StrategyInfo* FindStrategy(std::string_view name) {
    for (const StrategyInfo& s : kStrategies)
        if (name == s.name) return &s;
    return nullptr;
}

int Bot::PoolLimit() const {
    switch (strategy_) {
        case Strategy::Greedy: return 3;
        case Strategy::MergeFirst: return 4;
        case Strategy::Pool: return 7;
        case Strategy::Returner:
        case Strategy::Casual: return 6;
    }
    return 4;
}

// Makes at most one change per call and returns right after it, since the snapshot is then out of
// date. False means the game was not touched, which Act relies on.
bool Bot::MoveOnce(SimGame& game) {
    const Board b(game.Save());
    UIGameMain* screen = game.Screen();
    const int buyLevel = screen ? screen->buyLevel : 0;

    // 1. The highest pair on the grid merges.
    int from = -1, to = -1;
    for (int i = 0; i < kCellCount; ++i) {
        // Levels must be strictly higher to replace the pair found so far: with 3, 5, 3, 5 in
        // cells 0 to 3, the pair 0-2 gives way to 1-3, and cell 3 is then skipped.
        if (b.grid[i] < 0 || (from >= 0 && b.grid[i] <= b.grid[from])) continue;
        if (int j = b.Partner(i, b.grid[i], false); j >= 0) from = i, to = j;
    }
    if (from >= 0) {
        game.Drop(from, to);
        return true;
    }
    // 2. A pool fish with a partner on the grid comes back to merge.
    for (int i = 0; i < kCellCount; ++i)
        if (b.pool[i] >= 0 && b.Partner(i, b.pool[i], false) >= 0) {
            // The merge itself is left to step 1 of a later move, when a new snapshot shows both
            // fish on the grid.
            game.FromPool(i);
            return true;
        }
    // 3. The pool holds the best fish that have no partner.
    int best = -1;
    for (int i = 0; i < kCellCount; ++i) {
        const int level = b.grid[i];
        if (level < 0 || b.Partner(i, level, true) >= 0) continue;
        if (strategy_ != Strategy::Pool && level <= buyLevel) continue;  // pairs with the next purchase
        if (best < 0 || level > b.grid[best]) best = i;
    }
    if (best >= 0) {
        if (b.pooled < PoolLimit()) {
            game.ToPool(best);
            return true;
        }
        // A full pool is upgraded in two moves. With a limit of 4, pool fish 5, 6, 7, 8 and a 9 on
        // the grid, the 5 comes out now and the 9 can go in next time.
        int lowest = -1;
        for (int i = 0; i < kCellCount; ++i)
            if (b.pool[i] >= 0 && (lowest < 0 || b.pool[i] < b.pool[lowest])) lowest = i;
        if (lowest >= 0 && b.pool[lowest] < b.grid[best]) {
            game.FromPool(lowest);
            return true;
        }
    }
    // 4. Stuck: no free cell and nothing to merge; the weakest fish on the grid is sold.
    if (b.empty == 0) {
        int weakest = -1;
        for (int i = 0; i < kCellCount; ++i)
            if (b.grid[i] >= 0 && (weakest < 0 || b.grid[i] < b.grid[weakest])) weakest = i;
        if (weakest >= 0) {
            game.Sell(weakest);
            return true;
        }
    }
    return false;
}

void Bot::Act(SimGame& game) {
    // Windows, the chest, the coin fish and the speed-up are answered at once; the grid
    // gets one tap a second, as a quick player manages.
    game.AnswerWindows();
    game.TapChest();
    game.TapCoinFish();
    game.SpeedUp();
    if (game.Elapsed() < nextMove_ - 1e-9) return;
    // Counted from now, not from the time that was due, so a long absence leaves no backlog of
    // moves.
    nextMove_ = game.Elapsed() + kMoveSeconds;
    const bool room = Board(game.Save()).empty > 0;
    if (strategy_ == Strategy::Greedy) {
        if (!(room && game.Buy())) MoveOnce(game);
        return;
    }
    // `room` still holds here, because a false MoveOnce has changed nothing.
    if (!MoveOnce(game) && room) game.Buy();
}

SimResult RunStrategy(const StrategyInfo& strategy, const SimSetup& setup, double span,
                      double sampleEvery, std::string& error) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    const std::clock_t cpuStarted = std::clock();
    SimResult r;
    std::unique_ptr<SimGame> game = SimGame::Start(setup, error);
    if (!game) return r;
    // Stores the caller's pointer, so the strategy must outlive the result; entries of
    // Strategies() do.
    r.info = &strategy;
    Bot bot(strategy.strategy);

    auto record = [&] {
        SimSample s;
        s.time = game->Elapsed();
        s.coins = game->Save().coins;
        s.bestLevel = game->BestLevel();
        s.incomePerSecond = game->IncomePerSecond();
        s.counters = game->counters;
        s.dragons = game->Dragons();
        r.samples.push_back(s);
    };
    auto milestones = [&] {
        const double t = game->Elapsed();
        const int best = game->BestLevel();
        if (!r.reachLv10 && best >= 10) r.reachLv10 = t;
        if (!r.reachLv20 && best >= 20) r.reachLv20 = t;
        if (!r.reachLv34 && best >= 34) r.reachLv34 = t;
        if (!r.firstDragon && game->Dragons() > 0) r.firstDragon = t;
        // The upper bound keeps n - 1 inside reachLevel. A jump from LV.3 to LV.5 between two
        // checks gives both new levels the same time.
        for (int n = 1; n <= best && n <= kMaxFishLevel + 1; ++n)
            if (!r.reachLevel[n - 1]) r.reachLevel[n - 1] = t;
    };
    // The next multiple of sampleEvery after t: for 60 and t = 125 it is 180. The small term keeps
    // a t just below 120 from yielding 120 again. sampleEvery must be above 0.
    auto nextSampleAfter = [&](double t) { return (std::floor(t / sampleEvery + 1e-9) + 1) * sampleEvery; };

    record();
    double nextSample = sampleEvery;
    double sessionStart = game->Elapsed();
    const bool comesAndGoes = strategy.sessionSeconds > 0;
    while (game->Elapsed() < span - 1e-9) {
        bot.Act(*game);
        game->Step();
        milestones();
        if (game->Elapsed() >= nextSample - 1e-9) {
            record();
            nextSample = nextSampleAfter(game->Elapsed());
        }
        if (comesAndGoes && game->Elapsed() - sessionStart >= strategy.sessionSeconds - 1e-9) {
            // The last absence is cut to fit the span: in 86400 s the returner's sixth session
            // ends at 79200, leaving 7200 s instead of 14400.
            const double away = std::min(strategy.awaySeconds, span - game->Elapsed());
            if (away <= 0) break;
            record();
            game->LeaveAndReturn(away);
            milestones();
            record();
            // Sample times that passed during the absence are skipped; the records before and
            // after it mark the gap.
            nextSample = nextSampleAfter(game->Elapsed());
            sessionStart = game->Elapsed();
        }
    }
    if (r.samples.back().time < game->Elapsed()) record();
    r.simulatedSeconds = game->Elapsed();
    // Ends the game before the clocks are read, so its teardown counts in both times, as its start
    // does.
    game.reset();
    r.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    r.cpuSeconds = static_cast<double>(std::clock() - cpuStarted) / CLOCKS_PER_SEC;
    return r;
}
