/*
 * Converts time spans and UTC instants, both held as signed 64-bit milliseconds, to fixed text and
 * back without any locale or time zone lookup. Formatting splits the number by division and
 * remainder. Parsing walks a shared position through the text with small readers that report
 * failure, then checks that the whole text was used and the fields are in range before it adds
 * them up. Dates go through a day count from 1970-01-01, so the calendar arithmetic stays in one
 * pair of inverse functions.
 */
#include "Runtime/Core/Time/TimeText.h"

#include <cstdio>
#include <limits>

namespace Orvane::Platform::Time {

namespace {

constexpr int64_t kMsPerDay = 86400000;

// Days from 1970-01-01 of a proleptic Gregorian date, and back (Howard Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the year before, which puts a leap day at the very
    // end of the shifted year.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down first to get a floor: -1
    // gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months are numbered from March = 0, so 1 March is day 0 and 1 January is (153 * 10 + 2) / 5
    // = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and the day of era 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing by 365: day 135080 gives (135080 - 92
    // + 3 - 0) / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the shifted year: January and February belong to the next calendar year, so 369 +
    // 1600 + 1 = 1970.
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysInMonth(int64_t y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, size_t& pos, size_t count, int64_t& value) {
    if (pos + count > text.size()) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        // The position moves only after all digits are read, so a failure leaves it where it was.
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

// Reads 1 to `maxCount` digits at `pos`.
bool SomeDigits(std::string_view text, size_t& pos, size_t maxCount, int64_t& value, size_t& count) {
    value = 0;
    count = 0;
    // Digits past the limit are left unread, so the caller's next check rejects them: in "1:234"
    // the minutes are 23 and the "4" fails the end check.
    while (pos < text.size() && count < maxCount && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    return count > 0;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

// 90061500 ms is one day and a rest of 3661500, which prints as "1.01:01:01.5000000". The day part
// is left out when it is zero.
std::string FormatTimeSpan(int64_t milliseconds) {
    const bool negative = milliseconds < 0;
    // Magnitude without overflow at the smallest value.
    const uint64_t ms = negative ? static_cast<uint64_t>(-(milliseconds + 1)) + 1 : static_cast<uint64_t>(milliseconds);
    const uint64_t days = ms / kMsPerDay;
    const uint64_t rest = ms % kMsPerDay;
    const unsigned hours = static_cast<unsigned>(rest / 3600000);
    const unsigned minutes = static_cast<unsigned>(rest / 60000 % 60);
    const unsigned seconds = static_cast<unsigned>(rest / 1000 % 60);
    const unsigned fraction = static_cast<unsigned>(rest % 1000) * 10000;  // in ticks
    char buffer[64];
    int n = 0;
    if (negative) buffer[n++] = '-';
    if (days > 0) n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02u:%02u:%02u", hours, minutes, seconds);
    if (fraction > 0) std::snprintf(buffer + n, sizeof buffer - n, ".%07u", fraction);
    return buffer;
}

std::optional<int64_t> ParseTimeSpan(std::string_view text) {
    size_t pos = 0;
    const bool negative = pos < text.size() && text[pos] == '-';
    if (negative) ++pos;
    int64_t first = 0;
    size_t count = 0;
    // This number may be days or hours; only the character after it tells which.
    if (!SomeDigits(text, pos, 8, first, count)) return std::nullopt;
    int64_t days = 0;
    int64_t hours = first;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        days = first;
        // The limit on days also keeps the sum below in range, at about 9.2e14 milliseconds.
        if (days > 10675199 || !SomeDigits(text, pos, 2, hours, count)) return std::nullopt;
    } else if (count > 2) {
        return std::nullopt;
    }
    int64_t minutes = 0;
    int64_t seconds = 0;
    int64_t ticks = 0;
    if (!Expect(text, pos, ':') || !SomeDigits(text, pos, 2, minutes, count)) return std::nullopt;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!SomeDigits(text, pos, 2, seconds, count)) return std::nullopt;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            if (!SomeDigits(text, pos, 7, ticks, count)) return std::nullopt;
            // Scales a short fraction to seven digits: ".5" reads as 5 with count 1, becomes
            // 5000000 ticks, and so 500 ms.
            for (; count < 7; ++count) ticks *= 10;
        }
    }
    if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    const int64_t ms = days * kMsPerDay + hours * 3600000 + minutes * 60000 + seconds * 1000 + ticks / 10000;
    // The sign comes last, so truncation to milliseconds goes toward zero for both signs.
    return negative ? -ms : ms;
}

std::string FormatInvariantDateTime(int64_t unixMilliseconds) {
    int64_t days = unixMilliseconds / kMsPerDay;
    int64_t rest = unixMilliseconds % kMsPerDay;
    // Before 1970 the remainder is negative, so a day is borrowed: -1 becomes day -1 with rest
    // 86399999, printed as "12/31/1969 23:59:59".
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days, year, month, day);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04lld %02u:%02u:%02u", month, day, static_cast<long long>(year),
                  static_cast<unsigned>(rest / 3600000), static_cast<unsigned>(rest / 60000 % 60),
                  static_cast<unsigned>(rest / 1000 % 60));
    return buffer;
}

std::optional<int64_t> ParseInvariantDateTime(std::string_view text) {
    size_t pos = 0;
    int64_t month = 0, day = 0, year = 0, hours = 0, minutes = 0, seconds = 0;
    if (!Digits(text, pos, 2, month) || !Expect(text, pos, '/') || !Digits(text, pos, 2, day) ||
        !Expect(text, pos, '/') || !Digits(text, pos, 4, year) || !Expect(text, pos, ' ') ||
        !Digits(text, pos, 2, hours) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minutes) ||
        !Expect(text, pos, ':') || !Digits(text, pos, 2, seconds) || pos != text.size())
        return std::nullopt;
    // The month must be checked before DaysInMonth, which uses it as an array index. 02/29/1900 is
    // refused, since 1900 is no leap year.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, static_cast<unsigned>(month)) ||
        hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * kMsPerDay + hours * 3600000 + minutes * 60000 + seconds * 1000;
}

}  // namespace Orvane::Platform::Time
