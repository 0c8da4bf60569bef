// The simulator's bot players and a whole run of one of them: the samples for the CSV and
// the plots, and the milestones for the summary.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim_game.h"

enum class Strategy { Greedy, MergeFirst, Pool, Returner, Casual };

struct StrategyInfo {
    Strategy strategy;
    const char* name;  // as given to --strategy and written in the CSV
    const char* what;  // one line for --help and the summary
    // A player who comes and goes plays this long, then stays away that long; 0: never leaves.
    double sessionSeconds = 0;
    double awaySeconds = 0;
};
std::span<const StrategyInfo> Strategies();
const StrategyInfo* FindStrategy(std::string_view name);

// One player. Every step it answers the windows, opens the chest and the coin fish and
// keeps the speed-up running; once a second it makes one move on the grid: a purchase, a
// merge, a pool change or a sale, in its strategy's order.
class Bot {
public:
    explicit Bot(Strategy s) : strategy_(s) {}
    void Act(SimGame& game);
    static constexpr double kMoveSeconds = 1;  // one move on the grid this often

private:
    bool MoveOnce(SimGame& game);
    int PoolLimit() const;
    Strategy strategy_;
    double nextMove_ = 0;
};

// One line of the CSV.
struct SimSample {
    double time = 0;  // simulated seconds
    double coins = 0;
    int bestLevel = 0;  // LV.n
    double incomePerSecond = 0;
    SimCounters counters;
    int dragons = 0;
};

struct SimResult {
    const StrategyInfo* info = nullptr;
    std::vector<SimSample> samples;
    // Simulated seconds until the best fish first reached LV.10, LV.20, LV.34, and until
    // the first dragon; empty when it never happened within the span.
    std::optional<double> reachLv10, reachLv20, reachLv34, firstDragon;
    // Simulated seconds at which each fish level was first reached (index n-1 for LV.n).
    std::vector<std::optional<double>> reachLevel = std::vector<std::optional<double>>(kMaxFishLevel + 1);
    double wallSeconds = 0;  // time the run took
    double cpuSeconds = 0;   // processor time it took (steadier than the wall on a busy machine)
    double simulatedSeconds = 0;
};

// Plays `strategy` for `span` simulated seconds, one sample every `sampleEvery` seconds.
// Null result info with `error` set when the game cannot start.
SimResult RunStrategy(const StrategyInfo& strategy, const SimSetup& setup, double span,
                      double sampleEvery, std::string& error);
