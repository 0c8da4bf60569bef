// Replays a fuzz corpus through a fuzz target's entry point (the build without libFuzzer):
// every regular file under each argument (a file or a folder) is fed once.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

static void Feed(const fs::path& file, int& count) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++count;
}

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    int count = 0;
    for (int a = 1; a < argc; ++a) {
        fs::path p = argv[a];
        if (fs::is_directory(p)) {
            for (auto& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file()) Feed(e.path(), count);
        } else if (fs::is_regular_file(p)) {
            Feed(p, count);
        }
    }
    std::printf("replayed %d inputs\n", count);
    // An empty corpus means a wrong path, not a passing run.
    return count > 0 ? 0 : 1;
}
