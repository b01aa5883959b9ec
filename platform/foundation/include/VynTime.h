#pragma once
#include <compare>
#include <cstdint>

#include "VynUnicodeString.h"

/// Time-zone selector. 0 is the local time zone, the one zone dates are kept in;
/// every selector reads as local.
using VynTz = int;

/// A signed length of time, kept in seconds.
class VynTimeSpan {
public:
    /// @{
    /// A span of zero, or of the days, hours, minutes and seconds given (any sign).
    VynTimeSpan() = default;
    VynTimeSpan(long days, int hours, int minutes, int seconds);

    /// @}
    long GetDays() const; ///< whole days, rounded toward zero
    /// The whole span in seconds.
    long long GetTotalSeconds() const { return _seconds; }

    /// Spans compare by their length.
    friend auto operator<=>(const VynTimeSpan&, const VynTimeSpan&) = default;

private:
    friend class VynTime;
    static VynTimeSpan FromSeconds(std::int64_t seconds);

    std::int64_t _seconds = 0;
};

/// A date and time of day on the local proleptic Gregorian calendar, kept as 64-bit
/// seconds since 1 January 1970 00:00:00 of that calendar. The arithmetic is plain
/// calendar arithmetic: a day is always 24 hours, whatever daylight saving does, and
/// no date range limit of the C library applies. Values are kept within about
/// thirty million years of 1970; results beyond are clipped there.
class VynTime {
public:
    VynTime() = default; ///< 1 January 1970 00:00:00
    /// Fields outside their usual range carry over as in mktime: month 13 is January
    /// of the next year, day 0 the last day of the month before.
    VynTime(int year, int month, int day, int hour, int minute, int second, VynTz tz = 0);
    /// The current local date and time, to the second.
    static VynTime GetCurrentLocalTime();

    /// The year.
    int GetYear(VynTz tz = 0) const;
    int GetMonth(VynTz tz = 0) const; ///< 1 to 12
    int GetDay(VynTz tz = 0) const;   ///< 1 to 31
    /// @{
    /// The time of day: hour (0 to 23), minute and second (0 to 59).
    int GetHour(VynTz tz = 0) const;
    int GetMinute(VynTz tz = 0) const;
    int GetSecond(VynTz tz = 0) const;
    int GetDayOfWeek(VynTz tz = 0) const; ///< 1 for Sunday to 7 for Saturday
    /// @}
    void SetTime(int hour, int minute, int second, VynTz tz = 0); ///< keeps the date

    /// @{
    /// The time a span later or earlier, and the span between two times.
    VynTime operator+(const VynTimeSpan& span) const;
    VynTime operator-(const VynTimeSpan& span) const;
    VynTimeSpan operator-(const VynTime& other) const;
    VynTime& operator+=(const VynTimeSpan& span);
    VynTime& operator-=(const VynTimeSpan& span);
    /// @}
    /// Times compare in time order.
    friend auto operator<=>(const VynTime&, const VynTime&) = default;

    /// The text strftime makes of `format` in the user's LC_TIME locale (from the
    /// environment, "C" when it names none that exists).
    VynUnicodeString ConvertToString(const char* format, VynTz tz = 0) const;

private:
    struct Fields;
    explicit VynTime(std::int64_t seconds);
    Fields GetFields() const;

    std::int64_t _seconds = 0;
};
