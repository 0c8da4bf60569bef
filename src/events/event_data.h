// Up to five values carried by one message of the message center.
#pragma once

#include <any>
#include <cstdint>
#include <string>

namespace BrinEvents {

struct EventData {
    EventData() = default;
    explicit EventData(std::any p0, std::any p1 = {}, std::any p2 = {}, std::any p3 = {},
                       std::any p4 = {}) {
        SetData(std::move(p0), std::move(p1), std::move(p2), std::move(p3), std::move(p4));
    }

    // The readers pick param1…param4 by index 1…4 and param0 for any other index. Numbers,
    // booleans and text convert into each other; a missing value or another type gives
    // "", 0 or false.
    std::string CorventToString(int id) const;
    // Text is read as a whole number; fractions round half to even; out of range gives 0.
    int32_t CorventToInt(int id) const;
    float CorventToFloat(int id) const;
    // Numbers: not zero. Text: "true" or "false" in any case.
    bool CorventToBool(int id) const;

    std::any param0, param1, param2, param3, param4;

  private:
    void SetData(std::any p0, std::any p1, std::any p2, std::any p3, std::any p4);
    const std::any& Param(int id) const;
};

}  // namespace BrinEvents
