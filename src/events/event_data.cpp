/*
 * Turns loosely typed message values into the type a receiver asks for. Each reader fetches its
 * slot through Param and tries AsText first, so text is parsed or returned as text. The number
 * readers then fall back to AsNumber, which widens to double before the final conversion. Nothing
 * throws on a wrong type, because the pointer form of any_cast gives null for an empty or
 * different value.
 */
#include "events/event_data.h"

#include <cmath>

#include "core_utils/number_parse.h"
#include "core_utils/number_text.h"

namespace BrinEvents {
namespace {

// The value as a double when it is a number or a boolean.
bool AsNumber(const std::any& v, double& out) {
    // The stored type must match exactly: a short, for example, fits no case and gives false. On
    // false, out is left unwritten, so callers must test the result before using it.
    if (auto* p = std::any_cast<int32_t>(&v)) return out = *p, true;
    if (auto* p = std::any_cast<int64_t>(&v)) return out = static_cast<double>(*p), true;
    if (auto* p = std::any_cast<uint32_t>(&v)) return out = *p, true;
    if (auto* p = std::any_cast<float>(&v)) return out = *p, true;
    if (auto* p = std::any_cast<double>(&v)) return out = *p, true;
    if (auto* p = std::any_cast<bool>(&v)) return out = *p ? 1 : 0, true;
    return false;
}

// The result points either into v or at scratch, so both must outlive its use. A null const char*
// counts as no text.
const std::string* AsText(const std::any& v, std::string& scratch) {
    if (auto* p = std::any_cast<std::string>(&v)) return p;
    if (auto* p = std::any_cast<const char*>(&v)) return *p ? &(scratch = *p) : nullptr;
    return nullptr;
}

}  // namespace

void EventData::SetData(std::any p0, std::any p1, std::any p2, std::any p3, std::any p4) {
    param0 = std::move(p0);
    param1 = std::move(p1);
    param2 = std::move(p2);
    param3 = std::move(p3);
    param4 = std::move(p4);
}

const std::any& EventData::Param(int id) const {
    switch (id) {
        case 1:
            return param1;
        case 2:
            return param2;
        case 3:
            return param3;
        case 4:
            return param4;
        default:
            return param0;
    }
}

// Integers are printed from their own type, not through AsNumber, so a large int64_t keeps digits
// that a double would lose: 9007199254740993 would turn into 9007199254740992.
std::string EventData::CorventToString(int id) const {
    const std::any& v = Param(id);
    std::string scratch;
    if (const std::string* s = AsText(v, scratch)) return *s;
    if (auto* b = std::any_cast<bool>(&v)) return *b ? "true" : "false";
    if (auto* f = std::any_cast<float>(&v)) return BrinUtils::FormatFloat(*f);
    if (auto* d = std::any_cast<double>(&v)) return BrinUtils::FormatDouble(*d);
    if (auto* i = std::any_cast<int32_t>(&v)) return std::to_string(*i);
    if (auto* i = std::any_cast<int64_t>(&v)) return std::to_string(*i);
    if (auto* i = std::any_cast<uint32_t>(&v)) return std::to_string(*i);
    return "";
}

int32_t EventData::CorventToInt(int id) const {
    const std::any& v = Param(id);
    std::string scratch;
    if (const std::string* s = AsText(v, scratch)) {
        int32_t i = 0;
        return BrinUtils::TryParseInt32(*s, i) ? i : 0;
    }
    double n;
    // NaN, infinities and large magnitudes are rejected before rounding to 32 bits; 3e9, for
    // example, gives 0.
    if (!AsNumber(v, n) || !std::isfinite(n) || std::fabs(n) > 2147483647.5) return 0;
    return BrinUtils::RoundToInt32HalfEven(n);
}

float EventData::CorventToFloat(int id) const {
    const std::any& v = Param(id);
    std::string scratch;
    if (const std::string* s = AsText(v, scratch)) {
        float f = 0;
        return BrinUtils::TryParseFloat(*s, f) ? f : 0;
    }
    double n;
    return AsNumber(v, n) ? static_cast<float>(n) : 0;
}

bool EventData::CorventToBool(int id) const {
    const std::any& v = Param(id);
    std::string scratch;
    if (const std::string* s = AsText(v, scratch)) {
        bool b = false;
        return BrinUtils::TryParseBool(*s, b) && b;
    }
    double n;
    // NaN compares unequal to zero, so it reads as true.
    return AsNumber(v, n) && n != 0;
}

}  // namespace BrinEvents
