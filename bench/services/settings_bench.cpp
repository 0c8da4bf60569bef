// The cost of one settings write to the database file (WAL, one transaction a write),
// and of one read. Each iteration is timed on its own so the median is reported.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/settings.h"

namespace {

// A fresh settings file in a temporary folder, removed afterwards.
struct TempStore {
    std::string dir;
    TempStore() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "reef-bench-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        reef::Settings::Open(dir + "/settings.db");
    }
    ~TempStore() {
        reef::Settings::Close();
        std::filesystem::remove_all(dir);
    }
};

double MedianMicros(std::vector<double>& samples) {
    if (samples.empty()) return 0;
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

template <class F>
void TimeEach(benchmark::State& state, F&& op) {
    std::vector<double> us;
    us.reserve(1 << 16);
    int i = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        op(i++);
        auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    state.counters["median_us"] = MedianMicros(us);
}

// A save-sized text (the game writes its whole record on every change).
void BM_SettingsWriteSaveRecord(benchmark::State& state) {
    TempStore store;
    std::string json(300, 'x');
    TimeEach(state, [&](int i) {
        json[i % json.size()] = static_cast<char>('a' + i % 26);
        reef::Settings::SetString("gameGameSave+SaveData", json);
    });
}
BENCHMARK(BM_SettingsWriteSaveRecord);

void BM_SettingsWriteInt(benchmark::State& state) {
    TempStore store;
    TimeEach(state, [](int i) { reef::Settings::SetInt("_can_play_sound", i & 1); });
}
BENCHMARK(BM_SettingsWriteInt);

void BM_SettingsReadInt(benchmark::State& state) {
    TempStore store;
    reef::Settings::SetInt("agree", 1);
    TimeEach(state, [](int) { benchmark::DoNotOptimize(reef::Settings::GetInt("agree", 0)); });
}
BENCHMARK(BM_SettingsReadInt);

}  // namespace

BENCHMARK_MAIN();
