// CSV parse speed: a 10 MB table parsed by CsvTable, next to Python's csv module on the
// same text as a reference. Prints the median MB/s of each and their ratio.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data_tables/csv_table.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kTargetBytes = 10u << 20;
constexpr int kRuns = 7;

// A table shaped like the game's data: ids, names (some Chinese), prices, and now and then
// a quoted cell holding a separator, a doubled quote or a line break.
std::string MakeText() {
    std::mt19937 rng(42);
    const char* names[] = {"guppy", "clownfish", "小鱼苗", "孔雀鱼", "shark", "金龙鱼"};
    std::string text =
        "id,name,price,reward,hour,view,note\r\nint,string,float,float,float,string,string\r\n";
    for (int id = 0; text.size() < kTargetBytes; ++id) {
        text += std::to_string(id) + ',' + names[rng() % 6] + ',' + std::to_string(rng() % 100000) +
                '.' + std::to_string(rng() % 100) + ',' + std::to_string(rng() % 5000) + ',' +
                std::to_string(5 + rng() % 5) + ".5,lv" + std::to_string(id % 34 + 1) + ',';
        switch (rng() % 8) {
            case 0:
                text += "\"big, shiny\"";
                break;
            case 1:
                text += "\"says \"\"hi\"\"\"";
                break;
            case 2:
                text += "\"two\r\nlines\"";
                break;
            default:
                text += "plain note";
                break;
        }
        text += "\r\n";
    }
    return text;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double MBps(size_t bytes, double seconds) { return bytes / (1024.0 * 1024.0) / seconds; }

// Median seconds of Python's csv.reader over the file, or a negative value when python3
// cannot be run.
double PythonSeconds(const std::string& path) {
    const std::string script =
        "import csv,io,sys,time,statistics\n"
        "text=open(sys.argv[1],encoding='utf-8',newline='').read()\n"
        "ts=[]\n"
        "for _ in range(" +
        std::to_string(kRuns) +
        "):\n"
        "    t=time.perf_counter(); rows=list(csv.reader(io.StringIO(text,newline=''))); "
        "ts.append(time.perf_counter()-t)\n"
        "print(statistics.median(ts), len(rows))\n";
    const std::string scriptPath = path + ".py";
    std::ofstream(scriptPath) << script;
    const std::string cmd = "python3 '" + scriptPath + "' '" + path + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    double seconds = -1;
    long rows = 0;
    if (std::fscanf(p, "%lf %ld", &seconds, &rows) != 2) seconds = -1;
    pclose(p);
    std::filesystem::remove(scriptPath);
    if (seconds > 0) std::printf("python csv:  %ld rows\n", rows);
    return seconds;
}

}  // namespace

int main() {
    const std::string text = MakeText();
    std::vector<double> times;
    size_t rows = 0;
    for (int run = 0; run < kRuns; ++run) {
        auto t0 = Clock::now();
        BrinUtils::EasyCSV::CsvTable table("bench", text, true, true);
        auto t1 = Clock::now();
        rows = table.RawDataList().size();
        times.push_back(std::chrono::duration<double>(t1 - t0).count());
    }
    const double ours = MBps(text.size(), Median(times));
    std::printf("text:        %.1f MB\n", text.size() / (1024.0 * 1024.0));
    std::printf("CsvTable:    %zu rows, median %.1f MB/s (%d runs)\n", rows, ours, kRuns);

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("fm_csv_bench_" + std::to_string(getpid()) + ".csv"))
                                 .string();
    std::ofstream(path, std::ios::binary) << text;
    const double py = PythonSeconds(path);
    std::filesystem::remove(path);
    if (py <= 0) {
        std::printf("python csv:  unavailable\n");
        return 0;
    }
    const double theirs = MBps(text.size(), py);
    std::printf("python csv:  median %.1f MB/s (%d runs)\n", theirs, kRuns);
    std::printf("ratio:       %.1fx\n", ours / theirs);
    return 0;
}
