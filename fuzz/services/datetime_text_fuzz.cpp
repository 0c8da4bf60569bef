// Fuzzes the lenient date-time reader: it must never crash, must only accept real dates,
// and every date it accepts must write and read back to the same second.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/datetime_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto t = reef::ParseDateTime(text);
    // Patterns are our own strings, but formatting any of them must stay in bounds.
    (void)reef::FormatDateTime(reef::DateTime{2021, 9, 5, 20, 38, 16, 7}, text.substr(0, 64));
    if (!t) return 0;
    if (!t->IsValid()) __builtin_trap();
    auto back = reef::ParseDateTime(reef::FormatDateTime(*t));
    reef::DateTime whole = *t;
    whole.millisecond = 0;
    if (!back || !(*back == whole)) __builtin_trap();
    return 0;
}
