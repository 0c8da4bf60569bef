// Display texts of numbers: the short K/M/B/T form of coin figures, value styles, timers
// and rank suffixes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace BrinUtils {

class StringTool {
  public:
    // Display styles of Format.
    enum VALUE_TYPE : int32_t {
        INTEGER = 0,             // rounded to a whole number
        FIXED_2 = 1,             // two decimals
        TIMER = 2,               // minutes and seconds, "62:03"
        TIMER_FULL = 3,          // hours, minutes and seconds, "1:02:03"
        PERCENTAGE = 4,          // value x 100, rounded, then "%"
        KMBT_FIXED2 = 5,         // short form with K, M, B, T and two decimals
        THOUSAND_SEPARATOR = 6,  // rounded integer with "," between groups
        FIXED_1 = 7,             // one decimal
        CUSTOMER = 8,            // the empty string
    };

    // Short form of a double: 12345 with "F0" gives "12K"; "+" in front of positive values
    // when showSymbol is set.
    static std::string FormatKMBT(double _value, std::string_view format = "F2",
                                  bool showSymbol = false);
    // A float in the chosen style; "+" in front of values of 0 or more when showSymbol is set.
    static std::string Format(float value, VALUE_TYPE type, bool showSymbol = false);
    // Timer text of a number of seconds: "1:02:03" in full, "62:03" short.
    static std::string ParseTimer(float timer = 0, bool isFullTimer = true);
    // English ordinal suffix of a rank: "st", "nd", "rd" or "th".
    static std::string GetRankStringSuffix(int32_t rank);
};

}  // namespace BrinUtils
