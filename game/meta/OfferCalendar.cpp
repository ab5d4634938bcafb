/*
 * Does calendar arithmetic in integers on seconds of a local clock. Dates pass through day numbers
 * counted from 1970-01-01, with DaysFromCivil and ToCivil converting between the two forms. At and
 * FromUnix check their input and return none for a bad date, while the two conversions check
 * nothing.
 */
#include "game/meta/OfferCalendar.h"

namespace {

// C++ division rounds toward zero, which would put times before 1970 in the wrong day: -1 / 86400
// is 0, but that second belongs to day -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

bool IsLeap(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` indexes the table, so it must be 1 to 12; IsValidDate tests that first.
int64_t DaysInMonth(int64_t year, int64_t month) {
    static constexpr int64_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

}  // namespace

bool OfferCalendar::IsValidDate(int64_t year, int64_t month, int64_t day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    return day >= 1 && day <= DaysInMonth(year, month);
}

bool OfferCalendar::IsValidDateAndHour(int64_t year, int64_t month, int64_t day, int64_t hour) {
    return IsValidDate(year, month, day) && hour >= 0 && hour <= 23;
}

std::optional<int64_t> OfferCalendar::At(int64_t year, int64_t month, int64_t day, int64_t hour) {
    if (!IsValidDateAndHour(year, month, day, hour)) return std::nullopt;
    return DaysFromCivil(year, month, day) * SecondsPerDay + hour * 3600;
}

std::optional<int64_t> OfferCalendar::FromUnix(int64_t unixSeconds, int64_t offsetMinutes) {
    // Both inputs come from the server; keep the sum inside the range before adding.
    if (unixSeconds < MinDate || unixSeconds > MaxDate) return std::nullopt;
    if (offsetMinutes < -100000 || offsetMinutes > 100000) return std::nullopt;
    const int64_t local = unixSeconds + offsetMinutes * 60;
    if (local < MinDate || local > MaxDate) return std::nullopt;
    return local;
}

int64_t OfferCalendar::StartOfDay(int64_t date) { return FloorDiv(date, SecondsPerDay) * SecondsPerDay; }

int32_t OfferCalendar::DayOfWeek(int64_t date) {
    // 1970-01-01 was a Thursday.
    const int64_t days = FloorDiv(date, SecondsPerDay);
    // The second remainder lifts negative days into 0 to 6: day -5 gives -1, then 6, a Saturday.
    return static_cast<int32_t>(((days + 4) % 7 + 7) % 7);
}

std::optional<int64_t> OfferCalendar::StartOfNextMonth(int64_t date) {
    Civil c = ToCivil(date);
    if (++c.month > 12) {
        c.month = 1;
        ++c.year;
    }
    // December 9999 rolls over to the year 10000, which At rejects.
    return At(c.year, c.month, 1, 0);
}

// The limits are compared in whole days before the multiplication, so a huge `days` cannot
// overflow. The form `-(days + 1)` is needed because the smallest int64_t cannot be negated.
// `date` must already be within the range.
int64_t OfferCalendar::AddDaysClamped(int64_t date, int64_t days) {
    if (days > 0 && days >= (MaxDate - date) / SecondsPerDay + 1) return MaxDate;
    if (days < 0 && -(days + 1) >= (date - MinDate) / SecondsPerDay) return MinDate;
    const int64_t result = date + days * SecondsPerDay;
    return result > MaxDate ? MaxDate : (result < MinDate ? MinDate : result);
}

OfferCalendar::Civil OfferCalendar::ToCivil(int64_t date) {
    // Howard Hinnant's civil_from_days.
    int64_t z = FloorDiv(date, SecondsPerDay) + 719468;
    // Years start in March here, so the leap day comes last. For date 0, era is 4, yoe 369, doy
    // 306 and mp 10, which gives 1 January 1970.
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Reverses ToCivil: January and February count as months 10 and 11 of the year before, so
// 1970-01-01 is computed from 1969 and gives 0.
int64_t OfferCalendar::DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yoe = year - era * 400;
    const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
