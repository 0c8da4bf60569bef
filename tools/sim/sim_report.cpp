/*
 * Turns the command line into SimOptions, and finished runs into CSV text and a summary table.
 * ReadCsv takes such CSV text back into runs, and LongestRuns reduces them to one per strategy for
 * plotting. Writer and reader share the header and rely on the same column order, so a column
 * changed in one must change in the other. ReadCsv fills in only the strategy, the samples and the
 * simulated time; FormatSummary also needs reach times and wall times, which the CSV does not
 * hold.
 */
#include "sim_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The whole text must be one finite number: "12x" stops short of the end and is refused, as is an
// empty text. The finite test is needed because from_chars also accepts "inf" and "nan".
std::optional<double> ParseNumber(std::string_view v) {
    double x = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(x)) return std::nullopt;
    return x;
}

}  // namespace

// ReadCsv compares a file's first line with this exactly, so renaming or moving a column makes
// earlier CSVs unreadable.
const char* const kCsvHeader =
    "strategy,time_s,coins,best_level,income_per_s,merges,chests,coin_fish,offline_claims,"
    "offline_coins,lap_coins,dragons";

std::optional<double> ParseSpan(const std::string& text) {
    // Must come first, since back() on an empty string is undefined.
    if (text.empty()) return std::nullopt;
    double unit = 1;
    std::string_view v = text;
    switch (v.back()) {
        case 's': unit = 1; break;
        case 'm': unit = 60; break;
        case 'h': unit = 3600; break;
        case 'd': unit = 86400; break;
        // Unit 0 marks a missing suffix, so that the last digit is not cut off below. "45m"
        // becomes 45 * 60 = 2700, while "90" stays whole and counts as seconds.
        default: unit = 0; break;
    }
    if (unit > 0) v.remove_suffix(1);
    else unit = 1;
    std::optional<double> n = ParseNumber(v);
    if (!n || !(*n > 0)) return std::nullopt;
    return *n * unit;
}

std::string SimUsage() {
    std::string s =
        "usage: fishmerge-sim [options]\n"
        "Bots play the real main screen headless and the run is written as a CSV, plots and a summary.\n"
        "  --strategy NAME   one strategy, or all (default all):\n";
    for (const StrategyInfo& st : Strategies()) s += fmt::format("                      {:9} {}\n", st.name, st.what);
    s +=
        "  --span SPAN       simulated time: 90s, 45m, 12h, 7d (default 7d)\n"
        "  --seed N          seed of every random generator (default 1)\n"
        "  --fish-table CSV  the fish table to play (default the shipped content/config/fish.csv)\n"
        "  --out DIR         where sim.csv, coins.png and level.png go (default sim-out)\n"
        "  --content DIR     the game's content root (default the build's content)\n"
        "  --step SECONDS    one fixed frame, 0.01 to 0.25 (default 0.25)\n"
        "  --sample SPAN     one CSV row per strategy this often (default 10m)\n"
        "  --no-plots        the CSV and the summary only\n"
        "  --plot-csv CSV    plot the sim.csv of earlier runs into --out instead of simulating\n"
        "                    (repeatable; a strategy met twice is drawn from its longest run)\n"
        "  --help            this text\n";
    return s;
}

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error) {
    SimOptions o;
    // The options keep pointers to these entries, and runs are later matched by comparing such
    // pointers, so Strategies() must hand out the same lasting objects on every call.
    for (const StrategyInfo& s : Strategies()) o.strategies.push_back(&s);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the line still wins over the
            // help text.
            o.help = true;
            continue;
        }
        if (a == "--no-plots") {
            o.plots = false;
            continue;
        }
        // An option that takes a value must be listed here and also have a branch below; with only
        // the entry here, its value would be swallowed silently.
        static constexpr const char* kValued[] = {"--strategy", "--span", "--seed", "--fish-table",
                                                  "--out", "--content", "--step", "--sample", "--plot-csv"};
        bool known = false;
        for (const char* k : kValued) known |= a == k;
        if (!known) {
            error = fmt::format("unknown option \"{}\" (see --help)", a);
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = fmt::format("{} needs a value", a);
            return std::nullopt;
        }
        // Steps past the value, so the loop does not read it as an option.
        const std::string& v = args[++i];
        if (a == "--strategy") {
            // Each use replaces the selection, so the last --strategy wins.
            o.strategies.clear();
            if (v == "all") {
                for (const StrategyInfo& s : Strategies()) o.strategies.push_back(&s);
            } else if (const StrategyInfo* s = FindStrategy(v)) {
                o.strategies.push_back(s);
            } else {
                std::string names;
                for (const StrategyInfo& s : Strategies()) names += std::string(s.name) + ", ";
                // The joined names already end in ", ", which is why "or all" follows the
                // placeholder directly.
                error = fmt::format("--strategy is one of {}or all, not \"{}\"", names, v);
                return std::nullopt;
            }
        } else if (a == "--span" || a == "--sample") {
            std::optional<double> span = ParseSpan(v);
            if (!span) {
                error = fmt::format("{} needs a time above 0 such as 90s, 45m, 12h or 7d, not \"{}\"", a, v);
                return std::nullopt;
            }
            (a == "--span" ? o.spanSeconds : o.sampleSeconds) = *span;
        } else if (a == "--seed") {
            uint64_t s = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            // The unsigned parse refuses "-1" and values beyond 64 bits; "12.5" fails because
            // reading stops at the point.
            if (ec != std::errc() || end != v.data() + v.size()) {
                error = fmt::format("--seed needs a whole number, not \"{}\"", v);
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--step") {
            std::optional<double> s = ParseNumber(v);
            // Above a quarter second a fish can pass the pool's lap line between two frames.
            if (!s || *s < 0.01 || *s > 0.25) {
                error = fmt::format("--step needs seconds from 0.01 to 0.25, not \"{}\"", v);
                return std::nullopt;
            }
            o.step = *s;
        } else if (a == "--fish-table") {
            o.fishTable = v;
        } else if (a == "--out") {
            o.outDir = v;
        } else if (a == "--content") {
            o.contentDir = v;
        } else if (a == "--plot-csv") {
            // Collects every use, where the other valued options keep only the last.
            o.plotCsvs.push_back(v);
        }
    }
    return o;
}

std::string FormatCsv(const std::vector<SimResult>& results) {
    std::string out = std::string(kCsvHeader) + "\n";
    // Rows stay grouped by run, which is how ReadCsv tells runs apart. Coins and income are
    // rounded to whole numbers, so 1234.6 reads back as 1235.
    for (const SimResult& r : results)
        for (const SimSample& s : r.samples)
            out += fmt::format("{},{:.2f},{:.0f},{},{:.0f},{},{},{},{},{:.0f},{:.0f},{}\n", r.info->name, s.time,
                               s.coins, s.bestLevel, s.incomePerSecond, s.counters.merges, s.counters.chests,
                               s.counters.coinFish, s.counters.offlineClaims, s.counters.offlineCoins,
                               s.counters.lapCoins, s.dragons);
    return out;
}

std::optional<std::vector<SimResult>> ReadCsv(const std::string& text, std::string& error) {
    std::vector<SimResult> runs;
    size_t at = 0, line = 0;
    // Empty text never enters the loop and gives no runs and no error.
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view row(text.data() + at, end - at);
        at = end + 1;
        if (++line == 1) {
            // A carriage return stays part of the row, so a file with CRLF line ends is refused
            // here.
            if (row != kCsvHeader) {
                error = "line 1 is not the simulator's CSV header";
                return std::nullopt;
            }
            continue;
        }
        // Blank lines are skipped but already counted, so line numbers in errors match the file.
        if (row.empty()) continue;
        std::vector<std::string_view> cells;
        // Empty cells are kept: "a,,b" gives three, and a trailing comma adds an empty last one,
        // so the column count below stays exact.
        for (size_t from = 0;;) {
            const size_t comma = row.find(',', from);
            cells.push_back(row.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
        std::vector<double> v;
        // A cell that is not a number is left out, which makes v shorter than 11 and gets the row
        // refused below.
        for (size_t i = 1; i < cells.size(); ++i)
            if (std::optional<double> x = ParseNumber(cells[i])) v.push_back(*x);
        const StrategyInfo* info = cells.empty() ? nullptr : FindStrategy(cells[0]);
        if (!info || cells.size() != 12 || v.size() != 11) {
            error = fmt::format("line {} is not a sample of a known strategy", line);
            return std::nullopt;
        }
        // A run begins whenever the strategy differs from the row before: rows of A, A, B, A give
        // three runs.
        if (runs.empty() || runs.back().info != info) {
            runs.emplace_back();
            runs.back().info = info;
        }
        SimSample s;
        s.time = v[0];
        s.coins = v[1];
        s.bestLevel = static_cast<int>(v[2]);
        s.incomePerSecond = v[3];
        // Filled by position in the field order of SimCounters; reordering that struct would put
        // values in the wrong counters.
        s.counters = {static_cast<int64_t>(v[4]), static_cast<int64_t>(v[5]), static_cast<int64_t>(v[6]),
                      static_cast<int64_t>(v[7]), v[8], v[9]};
        s.dragons = static_cast<int>(v[10]);
        runs.back().samples.push_back(s);
        runs.back().simulatedSeconds = s.time;
    }
    return runs;
}

std::vector<SimResult> LongestRuns(std::vector<SimResult> runs) {
    std::vector<SimResult> out;
    for (SimResult& r : runs) {
        auto same = std::find_if(out.begin(), out.end(), [&](const SimResult& o) { return o.info == r.info; });
        // Strategies keep the order in which they were first met, and of two equally long runs the
        // earlier one stays.
        if (same == out.end()) out.push_back(std::move(r));
        else if (r.simulatedSeconds > same->simulatedSeconds) *same = std::move(r);
    }
    return out;
}

std::string FormatDuration(std::optional<double> seconds) {
    if (!seconds) return "not reached";
    // Rounded before it is split, so 59.6 seconds reads "1m 00s" and not "0m 60s".
    const int64_t t = static_cast<int64_t>(std::llround(*seconds));
    // 273900 seconds give 3 days, 4 hours and 5 minutes, shown as "3d 4h 05m". Seconds are dropped
    // from one hour up.
    const int64_t d = t / 86400, h = t / 3600 % 24, m = t / 60 % 60, s = t % 60;
    if (d > 0) return fmt::format("{}d {}h {:02}m", d, h, m);
    if (h > 0) return fmt::format("{}h {:02}m", h, m);
    return fmt::format("{}m {:02}s", m, s);
}

std::optional<double> LongestLevelWait(const SimResult& r, double window) {
    if (r.info->sessionSeconds > 0 && r.info->sessionSeconds < window) return std::nullopt;
    double longest = 0, last = 0;
    // Expects the times in rising order and stops at the first level not reached within the
    // window.
    for (const std::optional<double>& t : r.reachLevel) {
        if (!t || *t > window) break;
        longest = std::max(longest, *t - last);
        last = *t;
    }
    // With levels reached at 10, 70 and 400 in a window of 900, the gaps are 10, 60 and 330, but
    // the open wait of 500 is the result. A run shorter than the window ends the wait at its own
    // end.
    const double end = std::min(window, r.simulatedSeconds);
    return std::max(longest, end - last);
}

std::optional<double> DragonsPerDayAfterTop(const SimResult& r) {
    // The one-hour minimum also keeps the divisor below away from zero.
    if (!r.reachLv34 || r.simulatedSeconds - *r.reachLv34 < 3600) return std::nullopt;
    // Six dragons over 172800 seconds give 3 a day. The total comes from the last sample, so the
    // run must have one.
    return r.samples.back().dragons / (r.simulatedSeconds - *r.reachLv34) * 86400;
}

std::string FormatSummary(const std::vector<SimResult>& results) {
    // These widths must match the row format below; there the speed is 9 wide plus its "x", making
    // the 10 used here.
    std::string out = fmt::format("{:9} {:>12} {:>12} {:>12} {:>12} {:>7} {:>12} {:>8} {:>8} {:>9} {:>10}\n",
                                  "strategy", "LV.10", "LV.20", "LV.34", "dragon", "best", "coins", "merges",
                                  "wait15m", "dragons/d", "speed");
    double simulated = 0, wall = 0, cpu = 0;
    for (const SimResult& r : results) {
        const SimSample& last = r.samples.back();
        // A run without measured wall time shows a speed of 0 instead of dividing by zero.
        const double ratio = r.wallSeconds > 0 ? r.simulatedSeconds / r.wallSeconds : 0;
        const std::optional<double> perDay = DragonsPerDayAfterTop(r);
        const std::optional<double> wait = LongestLevelWait(r, 15 * 60);
        out += fmt::format("{:9} {:>12} {:>12} {:>12} {:>12} {:>7} {:>12.4g} {:>8} {:>8} {:>9} {:>9.0f}x\n",
                           r.info->name, FormatDuration(r.reachLv10), FormatDuration(r.reachLv20),
                           FormatDuration(r.reachLv34), FormatDuration(r.firstDragon),
                           fmt::format("LV.{}", last.bestLevel), last.coins, last.counters.merges,
                           wait ? fmt::format("{:.0f}s", *wait) : "-", perDay ? fmt::format("{:.1f}", *perDay) : "-",
                           ratio);
        simulated += r.simulatedSeconds;
        wall += r.wallSeconds;
        cpu += r.cpuSeconds;
    }
    // Times are added up over the runs, so two strategies of 7 days each count as 14 simulated
    // days.
    out += fmt::format("simulated {} in {:.1f} s: {:.0f}x real time ({:.0f}x per second of processor time)\n",
                       FormatDuration(simulated), wall, wall > 0 ? simulated / wall : 0, cpu > 0 ? simulated / cpu : 0);
    return out;
}
