/*
 * Supplies the time, the zone offset and the locale, and converts between Unix ticks and ISO 8601
 * text with its own calendar arithmetic. A reading first looks for an override in one
 * mutex-guarded state and otherwise asks the system. Injected functions are copied under the lock
 * and called after its release, so they may call back into the clock. The text functions work in
 * ticks, with the millisecond versions converting around them, and both directions keep to the
 * years 0001 to 9999.
 */
#include "engine/loop/Clock.h"

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

constexpr int64_t kTicksPerMs = 10000;
constexpr int64_t kTicksPerSecond = 10000000;

struct ClockState {
    std::mutex mutex;
    std::optional<int64_t> fixedMs;
    std::function<int64_t()> source;
    std::optional<int32_t> offset;
    std::function<std::string()> locale;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Rounds down where plain division rounds toward zero, so times before 1970 land in the right
// second and day: FloorDiv(-1, 1000) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so the leap day comes last and January and February belong to the
    // year before. 2024-03-01 gives era 5, yoe 24, doy 0 and doe 8766, hence 5 * 146097 + 8766 -
    // 719468 = 19783.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // (153 * month + 2) / 5 is the number of days before a month counted from March: 0 for March,
    // 31 for April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    // Shifts the origin from 1970-01-01 to 0000-03-01, the start of an era, undoing the last step
    // of DaysFromCivil.
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days before the division, so a leap year's last day stays in
    // its year: doe 1460 gives 1459 / 365 = 3, where 1460 / 365 would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so their civil year is one higher.
    y += m <= 2;
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysInMonth(int64_t y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, since it indexes the table.
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// The range of the round-trip form: years 0001 to 9999.
const int64_t kMinTicks = DaysFromCivil(1, 1, 1) * 86400 * kTicksPerSecond;
// The last tick of 9999-12-31, one before the following midnight.
const int64_t kMaxTicks = (DaysFromCivil(9999, 12, 31) + 1) * 86400 * kTicksPerSecond - 1;

std::string EnvLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // The first variable that is set and not empty wins; an empty one counts as unset.
        if (v && *v) return v;
    }
    throw std::runtime_error("no locale is set");
}

// "pt_BR.UTF-8@euro" -> "pt-BR"; "C" and "POSIX" name no language.
std::string LocaleCode(std::string raw) {
    size_t cut = raw.find_first_of(".@");
    if (cut != std::string::npos) raw.resize(cut);
    if (raw.empty() || raw == "C" || raw == "POSIX") throw std::runtime_error("the locale names no language");
    for (char& c : raw) {
        if (c == '_') c = '-';
    }
    // Only the language part before the first '-' is lowercased and checked; the region keeps its
    // case.
    for (size_t i = 0; i < raw.size() && raw[i] != '-'; ++i) {
        char c = raw[i];
        if (c >= 'A' && c <= 'Z') raw[i] = static_cast<char>(c + 32);
        else if (c < 'a' || c > 'z') throw std::runtime_error("the locale's language is malformed: " + raw);
    }
    return raw;
}

}  // namespace

int64_t Clock::UtcNowMilliseconds() {
    std::function<int64_t()> source;
    {
        std::lock_guard lock(State().mutex);
        // A fixed time takes precedence over an injected source, which is why SetSourceForTests
        // clears it.
        if (State().fixedMs) return *State().fixedMs;
        source = State().source;
    }
    if (source) return source();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::UtcNowSeconds() { return FloorDiv(UtcNowMilliseconds(), 1000); }

void Clock::SetNowForTests(int64_t ms) {
    std::lock_guard lock(State().mutex);
    State().fixedMs = ms;
}

void Clock::AdvanceForTests(int64_t ms) {
    std::lock_guard lock(State().mutex);
    // Without a fixed time the count starts at the epoch, so a first advance by 5000 fixes the
    // clock at 5000 ms.
    if (!State().fixedMs) State().fixedMs = 0;
    *State().fixedMs += ms;
}

void Clock::SetSourceForTests(std::function<int64_t()> source) {
    std::lock_guard lock(State().mutex);
    State().fixedMs.reset();
    State().source = std::move(source);
}

int32_t Clock::BaseUtcOffsetMinutes() {
    {
        std::lock_guard lock(State().mutex);
        if (State().offset) return *State().offset;
    }
    tzset();
    return static_cast<int32_t>(-timezone / 60);  // seconds west of UTC; truncated to minutes
}

int32_t Clock::UtcOffsetMinutesAt(int64_t unixSeconds) {
    {
        std::lock_guard lock(State().mutex);
        if (State().offset) return *State().offset;
    }
    // localtime_r need not read TZ itself, so tzset comes first to pick up a changed zone.
    tzset();
    const time_t t = static_cast<time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return BaseUtcOffsetMinutes();
    return static_cast<int32_t>(local.tm_gmtoff / 60);  // truncated to minutes, as the base offset
}

int64_t Clock::UtcSecondsOfLocal(int64_t localWallSeconds) {
    // First the offset in force a day earlier (before any change near the wall time), then the
    // offset in force at the instant that one gives.
    const int64_t early = localWallSeconds - int64_t{UtcOffsetMinutesAt(localWallSeconds - 86400)} * 60;
    const int64_t earlyOffset = int64_t{UtcOffsetMinutesAt(early)} * 60;
    // A candidate counts only if the clock shows the wanted wall time at that instant. When 03:00
    // at +2 h falls back to 02:00 at +1 h, 02:30 gives 00:30 UTC here, its first occurrence.
    if (early + earlyOffset == localWallSeconds) return early;
    // Needed after a change within the past day: with +1 h becoming +2 h that morning, noon first
    // gives 11:00 UTC, which shows 13:00, and then 10:00 UTC, which fits.
    const int64_t late = localWallSeconds - earlyOffset;
    if (late + int64_t{UtcOffsetMinutesAt(late)} * 60 == localWallSeconds) return late;
    return early;  // a skipped wall time
}

void Clock::SetBaseUtcOffsetForTests(std::optional<int32_t> minutes) {
    std::lock_guard lock(State().mutex);
    State().offset = minutes;
}

std::string Clock::SelectedLocale() {
    std::function<std::string()> source;
    {
        std::lock_guard lock(State().mutex);
        source = State().locale;
    }
    // An injected locale goes through the same normalising, so it may use the environment's form,
    // and it throws if it names no language.
    return LocaleCode(source ? source() : EnvLocale());
}

std::string Clock::SystemLanguage() {
    try {
        std::string code = SelectedLocale();
        // Without a '-' the search gives npos and substr keeps the whole code.
        return code.substr(0, code.find('-'));
    } catch (const std::exception&) {
        return "en";
    }
}

void Clock::SetLocaleSourceForTests(std::function<std::string()> source) {
    std::lock_guard lock(State().mutex);
    State().locale = std::move(source);
}

void Clock::ResetForTests() {
    std::lock_guard lock(State().mutex);
    State().fixedMs.reset();
    State().source = nullptr;
    State().offset.reset();
    State().locale = nullptr;
}

std::string FormatRoundTripTicks(int64_t ticks) {
    // Out-of-range ticks are clamped rather than refused, which also keeps the year at four
    // digits.
    if (ticks < kMinTicks) ticks = kMinTicks;
    if (ticks > kMaxTicks) ticks = kMaxTicks;
    const int64_t seconds = FloorDiv(ticks, kTicksPerSecond);
    // Because seconds were rounded down, the fraction is never negative: tick -1 is second -1 with
    // fraction 9999999, printed as 1969-12-31T23:59:59.9999999Z.
    const int64_t fraction = ticks - seconds * kTicksPerSecond;
    const int64_t days = FloorDiv(seconds, 86400);
    const int64_t secOfDay = seconds - days * 86400;
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d.%07lldZ", static_cast<long long>(y), m, d,
                  static_cast<int>(secOfDay / 3600), static_cast<int>(secOfDay / 60 % 60),
                  static_cast<int>(secOfDay % 60), static_cast<long long>(fraction));
    return buf;
}

std::string FormatRoundTrip(int64_t unixMilliseconds) {
    // Compared in milliseconds, before the multiplication, which could overflow for extreme input.
    if (unixMilliseconds > kMaxTicks / kTicksPerMs) return FormatRoundTripTicks(kMaxTicks);
    if (unixMilliseconds < kMinTicks / kTicksPerMs) return FormatRoundTripTicks(kMinTicks);
    return FormatRoundTripTicks(unixMilliseconds * kTicksPerMs);
}

std::optional<int64_t> ParseRoundTripTicks(std::string_view s) {
    size_t pos = 0;
    // Reads exactly the given number of digits, with no sign or spaces, and moves pos only on
    // success.
    auto number = [&](int digits, int& out) {
        if (pos + digits > s.size()) return false;
        out = 0;
        for (int i = 0; i < digits; ++i) {
            char c = s[pos + i];
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        pos += digits;
        return true;
    };
    // Consumes the character only if it comes next, so it serves both for required separators and
    // for testing optional parts.
    auto expect = [&](char c) {
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    };
    int year, month, day, hour, minute, second;
    if (!number(4, year) || !expect('-') || !number(2, month) || !expect('-') || !number(2, day) ||
        !expect('T') || !number(2, hour) || !expect(':') || !number(2, minute) || !expect(':') ||
        !number(2, second)) {
        return std::nullopt;
    }
    // The month is checked before DaysInMonth indexes with it. Second 60 is refused, so leap
    // seconds do not parse.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > static_cast<int>(DaysInMonth(year, month)) ||
        hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    int64_t fraction = 0;
    if (expect('.')) {
        int digits = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // Digits past the seventh are read but dropped, not rounded.
            if (digits < 7) fraction = fraction * 10 + (s[pos] - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Pads short fractions to ticks: ".123" becomes 1230000.
        for (int i = digits; i < 7; ++i) fraction *= 10;
    }
    const int64_t localSeconds =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
        minute * 60 + second;
    int64_t offsetSeconds = 0;
    if (expect('Z')) {
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        const int sign = s[pos++] == '-' ? -1 : 1;
        int oh, om;
        if (!number(2, oh) || !expect(':') || !number(2, om) || oh > 14 || om > 59) return std::nullopt;
        // Positive means ahead of UTC and is subtracted below: 10:00+05:45 gives 20700 s and so
        // 04:15 UTC.
        offsetSeconds = sign * (oh * 3600 + om * 60);
    } else if (pos == s.size()) {
        // no zone: the device's local time at that moment
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        // Lets mktime decide whether daylight saving applies on that date.
        tm.tm_isdst = -1;
        const time_t t = std::mktime(&tm);
        if (t == static_cast<time_t>(-1)) return std::nullopt;
        // Expressed as an offset so that one formula below serves all the zone forms.
        offsetSeconds = localSeconds - static_cast<int64_t>(t);
    }
    // Anything left after the zone makes the text malformed.
    if (pos != s.size()) return std::nullopt;
    const int64_t ticks = (localSeconds - offsetSeconds) * kTicksPerSecond + fraction;
    // The offset can push a valid date out of range: 0001-01-01T00:00:00+01:00 lies an hour before
    // the minimum.
    if (ticks < kMinTicks || ticks > kMaxTicks) return std::nullopt;
    return ticks;
}

std::optional<int64_t> ParseRoundTrip(std::string_view text) {
    auto ticks = ParseRoundTripTicks(text);
    if (!ticks) return std::nullopt;
    // Rounds down, so a time one tick before the epoch gives -1 ms, not 0.
    return FloorDiv(*ticks, kTicksPerMs);
}

}  // namespace engine
