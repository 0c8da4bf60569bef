// Fuzzes the lenient JSON record reader: it must never crash, and whatever it reads must
// write and read back to the same record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/json_record.h"

namespace {

enum class Mode : int { Off, On };

// Used both as a single member and as a list element, so nested records are covered in both
// places. The defaults differ from zero and empty, which keeps a default distinct from a zero that
// was read.
struct Inner {
    int level = -1;
    std::string name = "none";
    std::vector<double> weights;
    bool operator==(const Inner&) const = default;
    REEF_FIELDS(Inner, level, name, weights)
};

struct Outer {
    int unLockLevel = 0;
    int64_t big = 5;
    uint32_t count = 1;
    float volume = 1.0f;
    double coins = 3000;
    bool agree = false;
    Mode mode = Mode::Off;
    std::string signTime;
    std::vector<int> levelNowList = std::vector<int>(8, -1);
    std::vector<std::string> names;
    std::vector<float> floats;
    std::vector<bool> flags;
    Inner inner;
    std::vector<Inner> inners;
    bool operator==(const Outer&) const = default;
    REEF_FIELDS(Outer, unLockLevel, big, count, volume, coins, agree, mode, signTime, levelNowList,
                names, floats, flags, inner, inners)
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Malformed text is the normal input here, so logging to stderr is switched off.
    reef::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto record = reef::FromJson<Outer>(text);
    if (!record) return 0;
    std::string written = reef::ToJson(*record);
    auto again = reef::FromJson<Outer>(written);
    // The input is not compared with the written text, since lenient input may be spelled
    // differently. Instead the written text must parse, give an equal record and produce identical
    // text again. NaN never equals itself, so a NaN in a number field would trap too.
    if (!again || !(*again == *record) || reef::ToJson(*again) != written) __builtin_trap();
    return 0;
}
