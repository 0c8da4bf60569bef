/*
 * Converts between calendar dates and a running count of days or seconds from 0001-01-01. Two
 * helpers turn a civil date into a day number and back, using years that begin in March, and the
 * DateTime members add or split off the time of day around them. TotalSeconds and FromTotalSeconds
 * undo each other to the millisecond, which AddSeconds relies on.
 */
#include "platform/core/datetime.h"

#include <cmath>

namespace reef {
namespace {

// Days from 0001-01-01 for a civil date (Howard Hinnant's algorithm, shifted epoch).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Starting the year in March puts the leap day last. For m = 3 the -3 converts to unsigned and
    // the sum wraps to 0. January maps to 10, so 0001-01-01 has doy 306 and the result is 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 306;  // days since 0000-03-01 shifted to 0001-01-01
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

const int64_t kEpochOffset = DaysFromCivil(1, 1, 1);

}  // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

int64_t DateTime::DayNumber() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochOffset;
}

double DateTime::TotalSeconds() const {
    return static_cast<double>(DayNumber()) * 86400.0 + hour * 3600.0 + minute * 60.0 + second +
           millisecond / 1000.0;
}

DateTime DateTime::FromTotalSeconds(double seconds) {
    DateTime t;
    // Floor, not truncation, keeps rest from going negative: -1 s becomes day -1 with 86399 s
    // left.
    double days = std::floor(seconds / 86400.0);
    double rest = seconds - days * 86400.0;
    int64_t ms = static_cast<int64_t>(std::llround(rest * 1000.0));
    // Rounding can reach a full day: 86399.9996 s becomes 86400000 ms, which must carry to the
    // next midnight instead of giving hour 24.
    if (ms >= 86400000) {
        ms -= 86400000;
        days += 1;
    }
    CivilFromDays(static_cast<int64_t>(days) + kEpochOffset, t.year, t.month, t.day);
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

int DateTime::DayOfYear() const {
    DateTime jan1{year, 1, 1};
    return static_cast<int>(DayNumber() - jan1.DayNumber()) + 1;
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

}  // namespace reef
