// What a simulator run writes: the CSV of the samples, the summary lines, the plots, and
// the command line that asks for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim_bot.h"

struct SimOptions {
    std::vector<const StrategyInfo*> strategies;  // every strategy unless one is named
    double spanSeconds = 7 * 24 * 3600.0;
    uint64_t seed = 1;
    std::string fishTable;   // empty: the shipped table
    std::string outDir = "sim-out";
    std::string contentDir;  // empty: the default content root
    double step = 0.25;
    double sampleSeconds = 600;
    bool plots = true;
    bool help = false;
    // CSVs of earlier runs to plot together instead of simulating: runs of different spans
    // made side by side in several processes. A strategy in more than one file is drawn from
    // its longest run.
    std::vector<std::string> plotCsvs;
};

// Reads the command line (argv[0] skipped). Null with `error` set on a bad option.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error);
std::string SimUsage();
// "90s", "45m", "12h", "7d" or plain seconds; null when unreadable or not above 0.
std::optional<double> ParseSpan(const std::string& text);

// The CSV columns, in order.
extern const char* const kCsvHeader;
std::string FormatCsv(const std::vector<SimResult>& results);
// Reads a CSV that FormatCsv wrote back into runs (their samples, one run per strategy in
// the order met). Null with `error` naming the line when it is not such a CSV.
std::optional<std::vector<SimResult>> ReadCsv(const std::string& text, std::string& error);
// The runs of several CSVs, one per strategy: the longest when a strategy comes more than once.
std::vector<SimResult> LongestRuns(std::vector<SimResult> runs);
// The summary: per strategy the times to LV.10, LV.20, LV.34 and the first dragon, the
// end state and the speed of the run.
std::string FormatSummary(const std::vector<SimResult>& results);
// The longest wait for a new level within the first `window` seconds of play (the wait
// still running at the window's end counts too); empty for a player whose first session is
// shorter than the window.
std::optional<double> LongestLevelWait(const SimResult& r, double window);
// Dragons a day from reaching LV.34 to the end of the run; empty when LV.34 came too late
// to tell (less than an hour before the end).
std::optional<double> DragonsPerDayAfterTop(const SimResult& r);
// "3d 4h 05m", "12m 30s", or "not reached".
std::string FormatDuration(std::optional<double> seconds);

// coins.png (log axis) and level.png in `dir`, one line per strategy. Empty on success.
std::string WritePlots(const std::string& dir, const std::vector<SimResult>& results);
