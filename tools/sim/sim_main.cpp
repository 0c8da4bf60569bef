// fishmerge-sim: bot players play the real main screen for simulated days; the run is
// written as sim.csv, coins.png and level.png, and summarised on the terminal.
// Exit 0 on success, 1 when the game or the output cannot be used, 2 on a bad option.
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "sim_report.h"

// Takes one of three paths: the help text, plots from earlier CSVs, or a fresh simulation.
// Failures are printed to stderr, so stdout carries only help or results.
int main(int argc, char** argv) {
    std::string error;
    std::optional<SimOptions> opt = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!opt) {
        fmt::print(stderr, "fishmerge-sim: {}\n", error);
        return 2;
    }
    // Answered before the output folder is made, so asking for help creates nothing.
    if (opt->help) {
        fmt::print("{}", SimUsage());
        return 0;
    }
    std::error_code ec;
    std::filesystem::create_directories(opt->outDir, ec);
    // A folder that already exists is not an error and leaves ec clear.
    if (ec) {
        fmt::print(stderr, "fishmerge-sim: cannot make the output folder {}: {}\n", opt->outDir, ec.message());
        return 1;
    }
    if (!opt->plotCsvs.empty()) {
        std::vector<SimResult> runs;
        for (const std::string& file : opt->plotCsvs) {
            std::ifstream in(file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Reading through the buffer iterators to the end does not mark the stream as failed,
            // so testing it here still tells whether the file opened, and picks the message below.
            std::optional<std::vector<SimResult>> read = in ? ReadCsv(text, error) : std::nullopt;
            if (!read) {
                fmt::print(stderr, "fishmerge-sim: {}: {}\n", file, in ? error : "cannot be read");
                return 1;
            }
            for (SimResult& r : *read) runs.push_back(std::move(r));
        }
        error = WritePlots(opt->outDir, LongestRuns(std::move(runs)));
        if (!error.empty()) {
            fmt::print(stderr, "fishmerge-sim: {}\n", error);
            return 1;
        }
        fmt::print("wrote the plots coins.png, level.png in {}\n", opt->outDir);
        return 0;
    }
    reef::Log::SetStderr(false);  // the game's own log lines would drown the summary

    SimSetup setup;
    setup.contentDir = opt->contentDir;
    setup.fishTable = opt->fishTable;
    setup.seed = opt->seed;
    setup.step = opt->step;
    std::vector<SimResult> results;
    // Strategies run one after another from the same setup and seed. Nothing is written until all
    // have finished, so one failing run means no CSV at all.
    for (const StrategyInfo* s : opt->strategies) {
        SimResult r = RunStrategy(*s, setup, opt->spanSeconds, opt->sampleSeconds, error);
        // A null info marks a failed run; it must not reach the formatters, which read the
        // strategy's name through it.
        if (!r.info) {
            fmt::print(stderr, "fishmerge-sim: {}\n", error);
            return 1;
        }
        results.push_back(std::move(r));
    }

    const std::string csv = (std::filesystem::path(opt->outDir) / "sim.csv").string();
    std::ofstream out(csv, std::ios::binary);
    out << FormatCsv(results);
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, is still
    // caught by the test below.
    out.close();
    if (!out) {
        fmt::print(stderr, "fishmerge-sim: cannot write {}\n", csv);
        return 1;
    }
    if (opt->plots) {
        error = WritePlots(opt->outDir, results);
        if (!error.empty()) {
            fmt::print(stderr, "fishmerge-sim: {}\n", error);
            return 1;
        }
    }
    fmt::print("{}", FormatSummary(results));
    fmt::print("wrote {}{}\n", csv, opt->plots ? " and the plots coins.png, level.png" : "");
    return 0;
}
