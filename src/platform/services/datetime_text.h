// Local date-time texts: the general form "yyyy/M/d H:mm:ss" and a lenient reader.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/datetime.h"

namespace reef {

// "2021/9/5 20:38:16", "2021/12/25 8:05:09": year with four digits, month, day and hour
// without leading zeros, minutes and seconds with two. Milliseconds are dropped.
std::string FormatDateTime(const DateTime& t);

// Formats with a pattern of tokens: yyyy, MM, M, dd, d, HH, H, mm, m, ss, s, fff; any other
// character is copied ("yyyy.MM.dd" gives "2021.09.05").
std::string FormatDateTime(const DateTime& t, std::string_view pattern);

// Reads a local date-time: year (four digits), month and day separated by "/", "-" or "."
// (the same one twice), then optionally a time "H:mm[:ss[.fff]]" after white space or a
// "T". White space may surround every separator and the whole text; a time without
// seconds means second 0, a date alone means midnight. Nothing for anything else, and for
// dates and times that do not exist (30 February, hour 25).
std::optional<DateTime> ParseDateTime(std::string_view text);

// The local date and time of the system clock, with milliseconds.
DateTime SystemLocalNow();

}  // namespace reef
