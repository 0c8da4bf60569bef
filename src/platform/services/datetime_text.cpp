/*
 * Turns date-times into text and back, and reads the system clock as local time. Parsing moves one
 * Reader cursor forward through the text: the date first, then an optional time through ReadTime,
 * with white space skipped between the parts. The steps check only the shape and the digit counts;
 * whether the date and time exist is asked once at the end, so a half-filled value never reaches
 * the caller.
 */
#include "platform/services/datetime_text.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

namespace reef {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the text being read.
struct Reader {
    std::string_view s;
    size_t i = 0;

    bool AtEnd() const { return i >= s.size(); }
    // The end reads as '\0', which is neither a digit nor a separator, so Take and Number stop
    // there without a check of their own.
    char Peek() const { return AtEnd() ? '\0' : s[i]; }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(s[i])) ++i;
    }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++i;
        return true;
    }
    // Reads minDigits…maxDigits decimal digits; fails when more digits follow.
    bool Number(int minDigits, int maxDigits, int& out) {
        int n = 0;
        out = 0;
        while (n < maxDigits && IsDigit(Peek())) {
            out = out * 10 + (s[i++] - '0');
            ++n;
        }
        // Looking at the next character refuses a number that is too long instead of splitting it:
        // with a limit of four digits, "20210" fails rather than giving 2021 and a stray 0.
        return n >= minDigits && !IsDigit(Peek());
    }
};

// "H:mm[:ss[.fff]]": hour and minute of one or two digits, seconds of one or two.
bool ReadTime(Reader& r, DateTime& t) {
    if (!r.Number(1, 2, t.hour)) return false;
    r.SkipSpace();
    if (!r.Take(':')) return false;
    r.SkipSpace();
    if (!r.Number(1, 2, t.minute)) return false;
    // Remembers the end of the minutes, so that spaces skipped in search of a second ":" are given
    // back when there are no seconds.
    size_t mark = r.i;
    r.SkipSpace();
    if (!r.Take(':')) {
        r.i = mark;
        return true;
    }
    r.SkipSpace();
    if (!r.Number(1, 2, t.second)) return false;
    if (r.Take('.')) {
        // Fractions of a second: the first three digits are milliseconds, more are dropped.
        int digits = 0;
        int ms = 0;
        // Up to nine digits are accepted; a tenth makes the time unreadable.
        while (IsDigit(r.Peek()) && digits < 9) {
            if (digits < 3) ms = ms * 10 + (r.s[r.i] - '0');
            ++r.i;
            ++digits;
        }
        if (digits == 0 || IsDigit(r.Peek())) return false;
        // Short fractions are scaled up to thousandths: ".5" gives 5, then 50, then 500
        // milliseconds.
        for (int d = digits; d < 3; ++d) ms *= 10;
        t.millisecond = ms;
    }
    return true;
}

}  // namespace

std::string FormatDateTime(const DateTime& t) {
    return fmt::format("{:04}/{}/{} {}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

std::string FormatDateTime(const DateTime& t, std::string_view pattern) {
    struct Token {
        std::string_view text;
        int value;
        int width;
    };
    // The first match wins, so longer tokens must stand before their shorter forms; with "M" ahead
    // of "MM", September would come out as "99" instead of "09".
    const Token tokens[] = {
        {"yyyy", t.year, 4}, {"fff", t.millisecond, 3}, {"MM", t.month, 2},  {"dd", t.day, 2},
        {"HH", t.hour, 2},   {"mm", t.minute, 2},       {"ss", t.second, 2}, {"M", t.month, 1},
        {"d", t.day, 1},     {"H", t.hour, 1},          {"m", t.minute, 1},  {"s", t.second, 1},
    };
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        bool matched = false;
        for (const Token& tok : tokens) {
            if (pattern.substr(i, tok.text.size()) == tok.text) {
                // The width is a minimum filled with zeros, so a longer value is written in full.
                out += fmt::format("{:0{}}", tok.value, tok.width);
                i += tok.text.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += pattern[i++];
    }
    return out;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    Reader r{text};
    DateTime t;
    r.SkipSpace();
    if (!r.Number(4, 4, t.year)) return std::nullopt;
    r.SkipSpace();
    // The first separator is kept and asked for again after the month, so "2021/9-5" is refused.
    const char sep = r.Peek();
    if (sep != '/' && sep != '-' && sep != '.') return std::nullopt;
    r.Take(sep);
    r.SkipSpace();
    if (!r.Number(1, 2, t.month)) return std::nullopt;
    r.SkipSpace();
    if (!r.Take(sep)) return std::nullopt;
    r.SkipSpace();
    if (!r.Number(1, 2, t.day)) return std::nullopt;

    const size_t afterDate = r.i;
    r.SkipSpace();
    if (!r.AtEnd()) {
        // Without a "T" the time needs white space before it: "2021/9/5 8:05" is read, "2021/9/5x"
        // is not.
        const bool spaced = r.i > afterDate;
        if (r.Take('T')) {
            r.SkipSpace();
        } else if (!spaced) {
            return std::nullopt;
        }
        if (!ReadTime(r, t)) return std::nullopt;
        r.SkipSpace();
        if (!r.AtEnd()) return std::nullopt;
    }
    if (!t.IsValid()) return std::nullopt;
    return t;
}

DateTime SystemLocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    // Before 1970 the count is negative and so is its remainder; -1 becomes 999 further down.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&secs, &tm);
    DateTime t;
    // The C library counts years from 1900 and months from 0.
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    // A leap second (60) is shown as the last second of its minute.
    t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    t.millisecond = static_cast<int>(ms < 0 ? ms + 1000 : ms);
    return t;
}

}  // namespace reef
