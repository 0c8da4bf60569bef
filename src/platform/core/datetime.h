// Calendar date and time of day, as shown on a local wall clock (no time zone).
#pragma once

#include <cstdint>
#include <compare>

namespace reef {

struct DateTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    int millisecond = 0;

    // Seconds since 0001-01-01 00:00:00 of the proleptic Gregorian calendar.
    double TotalSeconds() const;
    static DateTime FromTotalSeconds(double seconds);
    // Days since 0001-01-01.
    int64_t DayNumber() const;
    int DayOfYear() const;  // 1..366
    bool IsValid() const;
    DateTime AddSeconds(double s) const { return FromTotalSeconds(TotalSeconds() + s); }
    // Seconds from `earlier` to this one (negative when this is earlier).
    double SecondsSince(const DateTime& earlier) const { return TotalSeconds() - earlier.TotalSeconds(); }

    auto operator<=>(const DateTime&) const = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

}  // namespace reef
