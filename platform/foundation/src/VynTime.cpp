/*
 * Holds a time as seconds since 1970 on a calendar without zones, where each day has 86400
 * seconds, and turns that count into calendar fields and back by integer arithmetic. The fields
 * are worked out anew at each request, and the zone arguments have no effect. Counts are clipped
 * when stored, which keeps later sums within 64 bits. The system's zone matters only for reading
 * the current time and for the zone fields used in formatting.
 */
#include "VynTime.h"

#include <algorithm>
#include <ctime>
#include <locale.h>
#include <string>
#include <wchar.h>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// About 31.7 million years either side of 1970: far beyond any use, and small
// enough that no sum or difference below can overflow 64 bits.
constexpr std::int64_t kTimeLimit = 1'000'000'000'000'000;
// Twice the time limit, so that the difference between the two most distant times still fits
// without being clipped.
constexpr std::int64_t kSpanLimit = 2 * kTimeLimit;
// Ends the doubling in FormatTime, which could not otherwise tell a hopeless format from a short
// buffer.
constexpr std::size_t kMaxFormattedLength = std::size_t{1} << 22;

static_assert(sizeof(std::time_t) == 8, "local time zone lookups need a 64-bit time_t");

std::int64_t ClipTime(std::int64_t seconds) { return std::clamp(seconds, -kTimeLimit, kTimeLimit); }
// Plain division rounds toward zero, which would put the second before 1970 on day 0. Here
// FloorDiv(-1, 86400) is -1, and FloorMod gives 86399.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar, counted
// in 400-year eras that start on 1 March so that the leap day ends the year.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // January and February belong to the year that began the March before.
    year -= month <= 2;
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    // March becomes month 0 and February 11; (153 * m + 2) / 5 is the number of days before month
    // m, for example 31 for April and 61 for May.
    const std::int64_t dayOfYear = (153 * ((month + 9) % 12) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days. 1 January 1970 comes to 4 * 146097 + 135080 = 719468, so subtracting
    // that makes it day 0.
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    std::int64_t year, month, day;
};

// The inverse of DaysFromCivil.
CivilDate CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days so that each year counts 365. On the era's last day, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, a year too many.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Reverses the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 /
    // 153 = 1, April.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153; // 0 is March
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    return {yearOfEra + era * 400 + (month <= 2), month, dayOfYear - (153 * shiftedMonth + 2) / 5 + 1};
}

// Values outside the usual ranges are welcome and simply carry: 25 hours reach into the next day.
// The 64-bit parameters keep the products of int arguments from overflowing.
std::int64_t SecondsOfDay(std::int64_t hour, std::int64_t minute, std::int64_t second) {
    return hour * 3600 + minute * 60 + second;
}

// Fills the zone fields of `tm` with those in force at the local time
// `localSeconds`: the instant is found from the offset at a first guess, then
// once more in case the offset changes in between.
void FillLocalZone(std::tm& tm, std::int64_t localSeconds) {
    // The first guess reads the local time as if it were UTC, which is wrong by the zone's offset.
    std::time_t instant = localSeconds;
    std::tm probe{};
    for (int pass = 0; pass < 2; ++pass) {
        if (!localtime_r(&instant, &probe)) return;
        // Starts from localSeconds each time, so the second pass replaces the first offset rather
        // than adding to it.
        instant = localSeconds - probe.tm_gmtoff;
    }
    if (!localtime_r(&instant, &probe)) return;
    tm.tm_isdst = probe.tm_isdst;
    tm.tm_gmtoff = probe.tm_gmtoff;
    tm.tm_zone = probe.tm_zone;
}

// The user's time locale, or "C" when the environment names none that exists.
locale_t NewUserTimeLocale() {
    locale_t locale = newlocale(LC_TIME_MASK, "", locale_t{});
    // The caller owns the result and must free it; it can still be null if neither locale can be
    // made.
    return locale ? locale : newlocale(LC_TIME_MASK, "C", locale_t{});
}

// wcsftime gives 0 both for an empty result and for a short buffer; a trailing
// space in the format makes every result non-empty, and is dropped afterwards.
std::wstring FormatTime(const std::wstring& format, const std::tm& tm, locale_t locale) {
    const std::wstring terminated = format + L' ';
    std::wstring text;
    for (std::size_t capacity = 256; capacity <= kMaxFormattedLength; capacity *= 2) {
        text.resize(capacity);
        const std::size_t length = wcsftime_l(text.data(), capacity, terminated.c_str(), &tm, locale);
        if (length > 0) {
            // The length includes the added space: "%Y" may give "2024 " with length 5, cut to 4.
            text.resize(length - 1);
            return text;
        }
    }
    return std::wstring();
}

} // namespace

struct VynTime::Fields {
    int year, month, day, hour, minute, second;
    int dayOfWeek; // 0 for Sunday
    int dayOfYear; // 0 for 1 January
};

VynTimeSpan::VynTimeSpan(long days, int hours, int minutes, int seconds) {
    // Clipping the days first keeps the multiplication below from overflowing; the second clamp
    // then covers the hours, minutes and seconds.
    const std::int64_t clippedDays =
        std::clamp<std::int64_t>(days, -kSpanLimit / kSecondsPerDay, kSpanLimit / kSecondsPerDay);
    _seconds = std::clamp(clippedDays * kSecondsPerDay + SecondsOfDay(hours, minutes, seconds), -kSpanLimit,
                          kSpanLimit);
}

VynTimeSpan VynTimeSpan::FromSeconds(std::int64_t seconds) {
    VynTimeSpan span;
    span._seconds = std::clamp(seconds, -kSpanLimit, kSpanLimit);
    return span;
}

// Rounds toward zero, unlike the day arithmetic for times: -90000 seconds are -1 day, not -2.
long VynTimeSpan::GetDays() const { return static_cast<long>(_seconds / kSecondsPerDay); }

VynTime::VynTime(std::int64_t seconds) : _seconds(ClipTime(seconds)) {}

// Fields out of range carry over. Month 13 of 2023 gives 24288 months, hence January 2024, and day
// 0 of March is the last day of February.
VynTime::VynTime(int year, int month, int day, int hour, int minute, int second, VynTz) {
    const std::int64_t monthsSinceYearZero = std::int64_t{year} * 12 + (month - std::int64_t{1});
    const std::int64_t fullYear = FloorDiv(monthsSinceYearZero, 12);
    const std::int64_t days =
        DaysFromCivil(fullYear, monthsSinceYearZero - fullYear * 12 + 1, 1) + (day - std::int64_t{1});
    _seconds = ClipTime(days * kSecondsPerDay + SecondsOfDay(hour, minute, second));
}

// Stores the wall clock's reading as it stands, so the difference of two such times is wall-clock
// time, not necessarily elapsed time.
VynTime VynTime::GetCurrentLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return VynTime();
    return VynTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec);
}

// Flooring keeps the second of the day between 0 and 86399 before 1970 too: a count of -1 is 31
// December 1969, 23:59:59.
VynTime::Fields VynTime::GetFields() const {
    const std::int64_t days = FloorDiv(_seconds, kSecondsPerDay);
    const std::int64_t secondOfDay = _seconds - days * kSecondsPerDay;
    const CivilDate date = CivilFromDays(days);
    return {static_cast<int>(date.year),
            static_cast<int>(date.month),
            static_cast<int>(date.day),
            static_cast<int>(secondOfDay / 3600),
            static_cast<int>(secondOfDay / 60 % 60),
            static_cast<int>(secondOfDay % 60),
            static_cast<int>(FloorMod(days + 4, 7)), // 1 January 1970 was a Thursday
            static_cast<int>(days - DaysFromCivil(date.year, 1, 1))};
}

int VynTime::GetYear(VynTz) const { return GetFields().year; }
int VynTime::GetMonth(VynTz) const { return GetFields().month; }
int VynTime::GetDay(VynTz) const { return GetFields().day; }
int VynTime::GetHour(VynTz) const { return GetFields().hour; }
int VynTime::GetMinute(VynTz) const { return GetFields().minute; }
int VynTime::GetSecond(VynTz) const { return GetFields().second; }
// Callers get 1 for Sunday to 7 for Saturday, while Fields and std::tm count from 0.
int VynTime::GetDayOfWeek(VynTz) const { return GetFields().dayOfWeek + 1; }

// Keeps the day and replaces the time within it; hour 24 therefore lands on the next midnight.
void VynTime::SetTime(int hour, int minute, int second, VynTz) {
    _seconds =
        ClipTime(FloorDiv(_seconds, kSecondsPerDay) * kSecondsPerDay + SecondsOfDay(hour, minute, second));
}

// Both operands are within their limits, so the raw sum cannot overflow before the constructor
// clips it. At a limit, adding a span and subtracting it again need not return the starting time.
VynTime VynTime::operator+(const VynTimeSpan& span) const { return VynTime(_seconds + span._seconds); }
VynTime VynTime::operator-(const VynTimeSpan& span) const { return VynTime(_seconds - span._seconds); }
VynTimeSpan VynTime::operator-(const VynTime& other) const {
    return VynTimeSpan::FromSeconds(_seconds - other._seconds);
}
VynTime& VynTime::operator+=(const VynTimeSpan& span) { return *this = *this + span; }
VynTime& VynTime::operator-=(const VynTimeSpan& span) { return *this = *this - span; }

VynUnicodeString VynTime::ConvertToString(const char* format, VynTz) const {
    if (!format) return VynUnicodeString();
    const Fields fields = GetFields();
    std::tm tm{};
    tm.tm_year = fields.year - 1900;
    tm.tm_mon = fields.month - 1;
    tm.tm_mday = fields.day;
    tm.tm_hour = fields.hour;
    tm.tm_min = fields.minute;
    tm.tm_sec = fields.second;
    tm.tm_wday = fields.dayOfWeek;
    tm.tm_yday = fields.dayOfYear;
    // Needed for formats that print the zone, such as %z; it leaves the date and time fields above
    // untouched.
    FillLocalZone(tm, _seconds);
    const locale_t locale = NewUserTimeLocale();
    if (!locale) return VynUnicodeString();
    const std::wstring text = FormatTime(VynUnicodeString(format).ConvertToWChar(), tm, locale);
    freelocale(locale);
    return VynUnicodeString().BuildFromWChar(text.c_str());
}
