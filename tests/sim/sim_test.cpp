// The economy simulator: its driver plays the same game as a player's pointer does, a run
// repeats for a seed, the CSV and the summary, the offline path, and its command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game_state/save_data.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_layout.h"
#include "sim_bot.h"
#include "sim_game.h"
#include "sim_report.h"
#include "platform/services/resources.h"
#include "test_content.h"

namespace {

// One move of a scripted session, as a player would make it.
struct Move {
    // Drop moves the fish of cell a onto cell b; Sell, ToPool and FromPool use a alone; Buy and
    // Collect use neither. A new kind needs a case in both PlayByPointer and PlayByDriver.
    enum Kind { Buy, Drop, Sell, ToPool, FromPool, Collect, Wait } kind;
    int a = 0, b = 0;
    double seconds = 0;  // Wait only
};

// Four purchases, merges that unlock LV.2 and LV.3 (each window's gift taken), a merge that
// unlocks nothing, a fish swimming laps in the pool, a move, a sale, the fish taken back.
const std::vector<Move> kSession = {
    {Move::Buy},    {Move::Buy},     {Move::Buy},          {Move::Buy},      {Move::Buy},
    {Move::Drop, 1, 0}, {Move::Collect}, {Move::Drop, 3, 2}, {Move::Drop, 2, 0}, {Move::Collect},
    {Move::ToPool, 0},  {Move::Wait, 0, 0, 25}, {Move::Drop, 4, 1}, {Move::Sell, 1}, {Move::FromPool, 0},
    {Move::Buy},
};
constexpr double kSlot = 2.0;  // every move starts on the same beat, both ways (a closing window has gone)


// The start date is fixed, so runs that are compared begin at the same game time and differ only
// in step and seed.
SimSetup SimSetupFor(double step, uint64_t seed = 7) {
    SimSetup s;
    s.step = step;
    s.seed = seed;
    s.start = reef::DateTime{2026, 12, 22, 12, 0, 0};
    return s;
}

// The session through the player's pointer: clicks and drags on the scene's named nodes.
class Pointer {
public:
    // Keeps a reference only, so the game must outlive the Pointer.
    explicit Pointer(SimGame& g) : game_(g) {}
    // Press and release each get a step of their own, so the game sees the button down in one
    // frame and up in a later one.
    void Click(const std::string& path) {
        const reef::Vec2 p = CenterOf(path);
        reef::PointerInput::Press(p);
        game_.Step();
        reef::PointerInput::Release(p);
        game_.Step();
    }
    // Both centres are taken before the press, so nothing the drag moves can shift the target. The
    // eight moves go in eighths of the way, and the last, 8/8, lies exactly on b before the
    // release.
    void Drag(const std::string& from, const std::string& to) {
        const reef::Vec2 a = CenterOf(from), b = CenterOf(to);
        reef::PointerInput::Press(a);
        game_.Step();
        for (int i = 1; i <= 8; ++i) {
            reef::PointerInput::Move(reef::Lerp(a, b, i / 8.0f));
            game_.Step();
        }
        reef::PointerInput::Release(b);
        game_.Step();
    }

private:
    // Uses the middle of the laid-out rectangle where there is one, as a node's position need not
    // be its centre. A missing node fails the test but yields the origin, so the session runs on
    // without a crash.
    reef::Vec2 CenterOf(const std::string& path) {
        reef::Node* n = game_.Engine().FindNode(path);
        EXPECT_NE(n, nullptr) << path;
        if (!n) return {};
        auto* r = reef::RectLayout::Of(n);
        return r ? r->WorldRect().Center() : n->Position().xy();
    }
    SimGame& game_;
};

std::string Cell(int i) { return "//cell" + std::to_string(i); }

void PlayByPointer(SimGame& g, const Move& m) {
    Pointer p(g);
    switch (m.kind) {
        case Move::Buy: p.Click("//buy"); break;
        case Move::Drop: p.Drag(Cell(m.a), Cell(m.b)); break;
        case Move::Sell: p.Drag(Cell(m.a), "//delete"); break;
        case Move::ToPool: p.Click(Cell(m.a) + "/btnSwitch/out"); break;
        case Move::FromPool: p.Click(Cell(m.a) + "/btnSwitch/back"); break;
        case Move::Collect:
            // The same wait stands in PlayByDriver; the two have to match for the sessions to stay
            // comparable.
            g.Run(0.8);  // the window's merge show
            p.Click("//UIUnlock(Clone)//getBtn");
            break;
        case Move::Wait: g.Run(m.seconds); break;
    }
}

// Mirrors PlayByPointer case for case, with calls on SimGame in place of clicks and drags.
void PlayByDriver(SimGame& g, const Move& m) {
    switch (m.kind) {
        case Move::Buy: g.Buy(); break;
        case Move::Drop: g.Drop(m.a, m.b); break;
        case Move::Sell: g.Sell(m.a); break;
        case Move::ToPool: g.ToPool(m.a); break;
        case Move::FromPool: g.FromPool(m.a); break;
        case Move::Collect:
            g.Run(0.8);
            g.AnswerWindows();
            break;
        case Move::Wait: g.Run(m.seconds); break;
    }
}

// Plays the session one way and returns the save it leaves.
template <class Play>
SaveData PlaySession(double step, Play play, SimCounters* counters = nullptr) {
    std::string error;
    std::unique_ptr<SimGame> g = SimGame::Start(SimSetupFor(step), error);
    EXPECT_TRUE(g) << error;
    if (!g) return {};
    // Starts from the time already elapsed, so whatever starting the game took is not charged to
    // the first move.
    double slot = g->Elapsed();
    for (const Move& m : kSession) {
        play(*g, m);
        // Sets when this move's slot ends; the Run below fills what the move left over. The
        // fifteen moves other than Wait take 2 s each and the Wait its own 25 s, so a session
        // lasts 55 s either way. Without the filling, the quicker way would give the pooled fish a
        // different swimming time and so different coins.
        slot += m.kind == Move::Wait ? m.seconds : kSlot;
        EXPECT_LE(g->Elapsed(), slot + 1e-6) << "a move overran its slot";
        g->Run(slot - g->Elapsed());
    }
    // Copied out here because the game is destroyed on return.
    if (counters) *counters = g->counters;
    return g->Save();
}

class SimTest : public ::testing::Test {
protected:
    // The macro supplies dir, the content folder, which becomes the resource root before a test
    // starts a game.
    void SetUp() override {
        FM_NEED_CONTENT(dir, "atlas/ui.json");
        reef::Resources::SetRoot(dir);
        reef::Log::SetStderr(false);
    }
    // The log switch outlasts a single test, so it is turned back on for the tests that follow.
    void TearDown() override { reef::Log::SetStderr(true); }
};

// Coins are compared exactly although they are a double: both ways must pay the same amounts, not
// merely close ones.
void ExpectSameGame(const SaveData& want, const SaveData& got, const char* how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(got.levelNowList, want.levelNowList);
    EXPECT_EQ(got.fishInPoorList, want.fishInPoorList);
    EXPECT_EQ(got.cellNowNum, want.cellNowNum);
    EXPECT_EQ(got.unLockLevel, want.unLockLevel);
    EXPECT_EQ(got.coins, want.coins);
    EXPECT_EQ(got.mixCount, want.mixCount);
    EXPECT_EQ(got.mixTargetCount, want.mixTargetCount);
}

}  // namespace

TEST_F(SimTest, DriverPlaysTheSameGameAsThePointer) {
    const SaveData byPointer = PlaySession(1 / 60.0, PlayByPointer);
    // The session did what it says: two unlocks with their gifts, laps paid in the pool.
    EXPECT_EQ(byPointer.unLockLevel, 2);
    // The three merging drops are 1 onto 0, 3 onto 2 and 2 onto 0. The later drop of 4 onto 1
    // finds an empty cell and only moves the fish.
    EXPECT_EQ(byPointer.mixCount, 3);
    // Each entry is -1, the mark for no fish in the pool, because the session ends with the fish
    // taken back.
    EXPECT_EQ(byPointer.fishInPoorList, std::vector<int>(kCellCount, -1));
    // The bound is 3000 - 1200 + 2000 = 3800, with six purchases for the six Buy moves.
    EXPECT_GT(byPointer.coins, 3000 - 6 * 200 + 2000) << "the gifts and at least one lap";

    SimCounters counters;
    ExpectSameGame(byPointer, PlaySession(1 / 60.0, PlayByDriver, &counters), "driver, 60 Hz");
    EXPECT_EQ(counters.merges, 3);
    EXPECT_GT(counters.lapCoins, 0);
    // The simulator's coarse step plays the same game.
    ExpectSameGame(byPointer, PlaySession(0.25, PlayByDriver), "driver, quarter-second steps");
}

TEST_F(SimTest, LeavingAndReturningPaysTheOfflineIncomeThroughTheGame) {
    std::string error;
    std::unique_ptr<SimGame> g = SimGame::Start(SimSetupFor(0.25), error);
    ASSERT_TRUE(g) << error;
    g->Buy();
    g->ToPool(0);
    g->Run(1);
    // Read just before leaving, so the later difference in coins is the offline pay alone.
    const double before = g->Save().coins;
    const double rate = g->IncomePerSecond();
    ASSERT_GT(rate, 0);
    // The expected pay is cut to a whole number before it is doubled. At a rate of 0.3337 the hour
    // gives 600.66, so 600, and twice that is 1200; doubling first would give 1201.
    g->LeaveAndReturn(3600);
    EXPECT_EQ(g->counters.offlineClaims, 1);
    // Half the rate for the hour, taken twice over; the fish still swims.
    EXPECT_DOUBLE_EQ(g->counters.offlineCoins, 2 * std::trunc(rate * 3600 * 0.5));
    EXPECT_NEAR(g->Save().coins, before + g->counters.offlineCoins, 1e-6);
    EXPECT_EQ(g->Save().fishInPoorList[0], 0);
    // Comes to 3601.75 s: the second of play, the hour away and three steps of 0.25 s. The
    // tolerance is a little over one step.
    EXPECT_NEAR(g->Elapsed(), 1 + 3600 + 2 * 0.25 + 0.25, 0.3);
}

TEST_F(SimTest, ARunRepeatsForItsSeed) {
    std::string error;
    int64_t chests = 0;
    // Also leaves the run's final chest count in chests, so that variable speaks of the latest
    // successful run. A failed run gives an empty text.
    auto csvOf = [&](const StrategyInfo& s, uint64_t seed) {
        SimResult r = RunStrategy(s, SimSetupFor(0.25, seed), 12 * 60, 60, error);
        EXPECT_TRUE(r.info) << error;
        if (r.info) chests = r.samples.back().counters.chests;
        return r.info ? FormatCsv({r}) : "";
    };
    // The greedy buyer meets chests and coin fish within minutes: random cells and levels.
    const StrategyInfo& greedy = *FindStrategy("greedy");
    const std::string first = csvOf(greedy, 3);
    // Guards against an empty proof: a run without random draws would repeat whatever the seed
    // did.
    EXPECT_GE(chests, 3) << "the run met the random draws it repeats";
    EXPECT_EQ(csvOf(greedy, 3), first);
    const std::string other = csvOf(greedy, 4);
    // Only repetition is checked for seed 4; nothing here demands that its run differ from that of
    // seed 3.
    EXPECT_EQ(csvOf(greedy, 4), other) << "another seed repeats too";
}

TEST_F(SimTest, CsvAndSummaryOfAShortRun) {
    std::string error;
    std::vector<SimResult> results;
    for (const char* name : {"merge", "returner"}) {
        // Half an hour sampled every 300 s.
        SimResult r = RunStrategy(*FindStrategy(name), SimSetupFor(0.25), 30 * 60, 300, error);
        ASSERT_TRUE(r.info) << error;
        results.push_back(std::move(r));
    }
    const std::string csv = FormatCsv(results);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "strategy,time_s,coins,best_level,income_per_s,merges,chests,coin_fish,offline_claims,"
              "offline_coins,lap_coins,dragons");
    // A row at the start, every 5 minutes, and the returner's leave and return.
    const SimResult& merge = results[0];
    // Samples at 0, 300 and so on up to 1800 s make seven; a strategy may add more, so this is a
    // lower bound.
    ASSERT_GE(merge.samples.size(), 7u);
    EXPECT_DOUBLE_EQ(merge.samples.back().time, 30 * 60);
    for (size_t i = 1; i < merge.samples.size(); ++i) {
        // Strictly later: two samples at the same moment would fail, for instance a last one
        // doubled at the span's end.
        EXPECT_GT(merge.samples[i].time, merge.samples[i - 1].time);
        EXPECT_GE(merge.samples[i].bestLevel, merge.samples[i - 1].bestLevel) << "the best level never drops";
        EXPECT_GE(merge.samples[i].counters.merges, merge.samples[i - 1].counters.merges);
    }
    EXPECT_GE(merge.samples.back().bestLevel, 10) << "half an hour of merging gets past LV.10";
    ASSERT_TRUE(merge.reachLv10.has_value());
    const SimResult& returner = results[1];
    EXPECT_EQ(returner.samples.back().counters.offlineClaims, 1) << "away after 20 minutes, back at the span's end";
    size_t rows = 0;
    for (char c : csv) rows += c == '\n';
    // Counts line ends, one for the header and one for each sample, so the last row must end its
    // line too.
    EXPECT_EQ(rows, 1 + merge.samples.size() + returner.samples.size());

    const std::string summary = FormatSummary(results);
    EXPECT_NE(summary.find("LV.10"), std::string::npos);
    EXPECT_NE(summary.find("LV.34"), std::string::npos);
    EXPECT_NE(summary.find("dragon"), std::string::npos);
    // The spaces belong to the check: the name is padded to the width of its column.
    EXPECT_NE(summary.find("merge    " ), std::string::npos);
    // Looks for the very duration the run recorded, in the summary's own format.
    EXPECT_NE(summary.find(FormatDuration(merge.reachLv10)), std::string::npos);
    EXPECT_NE(summary.find("x real time"), std::string::npos);
}

TEST_F(SimTest, TheCasualPlayerComesThreeTimesADay) {
    std::string error;
    const StrategyInfo& casual = *FindStrategy("casual");
    // Session and absence together make 8 h, which gives the three visits a day.
    EXPECT_DOUBLE_EQ(casual.sessionSeconds + casual.awaySeconds, 8 * 3600);
    // Sessions start at 0, 8 h and 16 h: two returns within 16 h 2 min, each paid offline.
    SimResult r = RunStrategy(casual, SimSetupFor(0.25), 16 * 3600 + 120, 3600, error);
    ASSERT_TRUE(r.info) << error;
    EXPECT_EQ(r.samples.back().counters.offlineClaims, 2);
    // The span of 57720 s ends 120 s into the third session, which begins at 57600 s.
    EXPECT_NEAR(r.simulatedSeconds, 16 * 3600 + 120, 1);
    EXPECT_GT(r.samples.back().counters.offlineCoins, 0);
    EXPECT_FALSE(LongestLevelWait(r, 15 * 60).has_value()) << "five minutes of play say nothing of fifteen";
}

// The summary's two pacing figures, from runs made up for the purpose.
TEST(SimSummaryTest, LevelWaitsAndDragonsADay) {
    const StrategyInfo& merge = *FindStrategy("merge");
    // Builds a run from the times its levels were first reached, entry 0 being LV.1; later levels
    // stay unreached. The one blank sample is there because a run's dragon count is read from its
    // last sample.
    auto run = [&](std::vector<double> levelTimes, double span) {
        SimResult r;
        r.info = &merge;
        r.simulatedSeconds = span;
        for (size_t i = 0; i < levelTimes.size(); ++i) r.reachLevel[i] = levelTimes[i];
        r.samples.push_back({});
        return r;
    };
    struct WaitCase {
        std::vector<double> levels;  // first reached, LV.1 first
        double wait;
    };
    // The window is 900 s. The first case has gaps of 60, 180 and 60 s, then 900 - 300 = 600 s to
    // the window's end. In the second the tail of 120 s is shorter than the 180 s gaps. The third
    // has its longest gap inside, 700 - 300 = 400. In the fourth LV.3 comes at 1000 s, so the wait
    // is cut at 900 - 100 = 800.
    for (const WaitCase& c : {WaitCase{{0, 60, 240, 300}, 600},           // the wait at the window's end counts
                              WaitCase{{0, 60, 240, 420, 600, 780}, 180},  // steady three minutes
                              WaitCase{{0, 100, 200, 300, 700, 800}, 400},
                              WaitCase{{0, 100, 1000}, 800}}) {            // a level after the window is not seen
        // No result becomes -1, which matches none of the expected waits.
        EXPECT_DOUBLE_EQ(LongestLevelWait(run(c.levels, 7200), 900).value_or(-1), c.wait) << c.levels.size();
    }
    // The run's own end takes the place of the window's: 300 - 100 = 200.
    EXPECT_DOUBLE_EQ(LongestLevelWait(run({0, 100}, 300), 900).value_or(-1), 200) << "a run shorter than the window";

    SimResult top = run({0}, 3 * 86400);
    EXPECT_FALSE(DragonsPerDayAfterTop(top).has_value()) << "LV.34 never reached";
    top.reachLv34 = 86400;
    top.samples.back().dragons = 80;
    // The top was reached after one of three days, so 80 dragons spread over the remaining two
    // make 40 a day.
    EXPECT_DOUBLE_EQ(DragonsPerDayAfterTop(top).value_or(-1), 40);
    top.reachLv34 = 3 * 86400 - 600;
    EXPECT_FALSE(DragonsPerDayAfterTop(top).has_value()) << "ten minutes at the top are too few to tell";
}

// Runs made side by side in several processes are plotted together from their CSVs.
TEST(SimSummaryTest, CsvReadsBackAndTheLongestRunOfAStrategyIsKept) {
    // Fills the columns with values that depend on the time, so swapped or lost ones show: at 600
    // s there are 7200 coins and 60 merges. The 1.5e15 offline coins check that a large amount
    // survives being written as text.
    auto run = [](const char* name, std::vector<double> times, int level) {
        SimResult r;
        r.info = FindStrategy(name);
        for (double t : times) {
            SimSample s;
            s.time = t;
            s.coins = 3000 + t * 7;
            s.bestLevel = level;
            s.counters.merges = static_cast<int64_t>(t / 10);
            s.counters.offlineCoins = 1.5e15;
            s.dragons = level == 34 ? 2 : 0;
            r.samples.push_back(s);
        }
        r.simulatedSeconds = times.back();
        return r;
    };
    const std::vector<SimResult> written = {run("merge", {0, 600, 1200}, 12), run("casual", {0, 86400}, 9)};
    std::string error;
    std::optional<std::vector<SimResult>> read = ReadCsv(FormatCsv(written), error);
    ASSERT_TRUE(read.has_value()) << error;
    ASSERT_EQ(read->size(), 2u);
    // Comparing the texts covers all the columns at once, without a comparison for the structs.
    EXPECT_EQ(FormatCsv(*read), FormatCsv(written)) << "every column comes back";
    // The CSV has no column for the span, so the reader has to take it from the time of the
    // strategy's last row.
    EXPECT_DOUBLE_EQ((*read)[1].simulatedSeconds, 86400);

    std::vector<SimResult> runs = *read;
    runs.push_back(run("merge", {0, 3600, 7200}, 34));  // a longer merge run from another file
    runs.push_back(run("casual", {0, 600}, 2));         // a shorter casual one
    // The longer merge run comes after the shorter one and the longer casual run before it, so
    // keeping simply the first or the last of a strategy would fail.
    const std::vector<SimResult> kept = LongestRuns(runs);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_STREQ(kept[0].info->name, "merge");
    EXPECT_DOUBLE_EQ(kept[0].simulatedSeconds, 7200);
    EXPECT_DOUBLE_EQ(kept[1].simulatedSeconds, 86400);

    const std::string csv = FormatCsv(written);
    // In turn: a wrong header, an unknown strategy in a row of the right length, a row with too
    // few columns, and a word where the best level's number belongs.
    for (const std::string& bad : {std::string("time,coins\n"), csv + "lazy,1,2,3,4,5,6,7,8,9,10,11\n",
                                   csv + "merge,1,2,3\n", csv + "merge,1,2,x,4,5,6,7,8,9,10,11\n"}) {
        EXPECT_FALSE(ReadCsv(bad, error).has_value()) << bad;
        EXPECT_NE(error.find("line"), std::string::npos) << error;
    }
}

TEST(SimOptionsTest, ReadsSpansAndRefusesBadOptions) {
    struct SpanCase {
        const char* text;
        double seconds;  // 0: refused
    };
    // A bare number means seconds, and fractions are allowed: 1.5h is 5400. Zero is itself
    // refused, which leaves 0 free to mark refusal in this table. The nanh case matters because
    // common number parsers accept nan, and a nan passes a check written as "refuse if at or below
    // 0".
    for (const SpanCase& c : {SpanCase{"90s", 90}, {"45m", 2700}, {"12h", 43200}, {"7d", 604800}, {"600", 600},
                              {"1.5h", 5400}, {"0", 0}, {"-3h", 0}, {"h", 0}, {"3w", 0}, {"", 0}, {"nanh", 0}}) {
        std::optional<double> s = ParseSpan(c.text);
        if (c.seconds > 0) {
            ASSERT_TRUE(s.has_value()) << c.text;
            EXPECT_DOUBLE_EQ(*s, c.seconds) << c.text;
        } else {
            EXPECT_FALSE(s.has_value()) << c.text;
        }
    }
    struct BadCase {
        std::vector<std::string> args;
        const char* message;  // part of the error
    };
    // The two --step cases lie on either side of the allowed range, 1 above 0.25 and 0 below 0.01.
    // The --out case has its value missing at the end of the arguments.
    const BadCase bad[] = {
        {{"--strategy", "lazy"}, "--strategy is one of greedy, merge, pool, returner, casual, or all"},
        {{"--span", "soon"}, "--span needs a time above 0"},
        {{"--seed", "x1"}, "--seed needs a whole number"},
        {{"--step", "1"}, "--step needs seconds from 0.01 to 0.25"},
        {{"--step", "0"}, "--step needs seconds"},
        {{"--sample", "0s"}, "--sample needs a time"},
        {{"--out"}, "--out needs a value"},
        {{"--fast"}, "unknown option \"--fast\""},
    };
    for (const BadCase& c : bad) {
        std::string error;
        EXPECT_FALSE(ParseSimOptions(c.args, error).has_value()) << c.args[0];
        // Looks for a part of the message only, so text around it may change without breaking the
        // test.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    std::optional<SimOptions> o = ParseSimOptions({"--strategy", "pool", "--span", "2h", "--seed", "9", "--out", "o",
                                                   "--fish-table", "t.csv", "--step", "0.1", "--no-plots",
                                                   "--plot-csv", "a.csv", "--plot-csv", "b.csv"},
                                                  error);
    ASSERT_TRUE(o.has_value()) << error;
    // The default is the whole list of strategies, so a size of one shows that the named one
    // replaced it instead of being added.
    ASSERT_EQ(o->strategies.size(), 1u);
    EXPECT_STREQ(o->strategies[0]->name, "pool");
    EXPECT_DOUBLE_EQ(o->spanSeconds, 7200);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_EQ(o->outDir, "o");
    EXPECT_EQ(o->fishTable, "t.csv");
    EXPECT_DOUBLE_EQ(o->step, 0.1);
    EXPECT_FALSE(o->plots);
    // A repeated --plot-csv adds to the list, and the order given is kept.
    EXPECT_EQ(o->plotCsvs, (std::vector<std::string>{"a.csv", "b.csv"}));
    o = ParseSimOptions({}, error);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->strategies.size(), Strategies().size()) << "every strategy by default";
}
