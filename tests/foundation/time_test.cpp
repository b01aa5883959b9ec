/*
 * Checks date arithmetic and formatting against values worked out separately. A plain day-by-day
 * calendar defined here drives the long walk, while tables and single cases cover dates before
 * 1970, fields out of range, spans and extreme arguments. Weekdays run from 1 for Sunday to 7 for
 * Saturday, and months and days count from 1. The formatting tests that depend on locale or time
 * zone set the environment first and convert afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

#include "VynTime.h"
#include "common/ScopedEnvironment.h"

namespace {

struct Date {
    int year, month, day;
};

// The calendar rules, stated independently of the date arithmetic under test.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month has to be 1 to 12, since it indexes the table unchecked. February gives 29 in 2000 but
// 28 in 2100.
int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Carries at most once per field: from 2023-12-31 the day becomes 32 and resets to 1, the month
// becomes 13 and resets to 1, and the year becomes 2024.
Date NextDay(Date date) {
    if (++date.day <= DaysInMonth(date.year, date.month)) return date;
    date.day = 1;
    if (++date.month <= 12) return date;
    date.month = 1;
    ++date.year;
    return date;
}

// Walks every day of 1970 to 2200 and checks each against the rules.
TEST(Time, EveryDayFrom1970To2200HasTheRightFieldsAndWeekday) {
    VynTime time(1970, 1, 1, 0, 0, 0, 0);
    Date expected{1970, 1, 1};
    int dayOfWeek = 5; // 1 January 1970 was a Thursday
    while (expected.year <= 2200) {
        // Assertions that stop the test are used here because one slip would otherwise repeat for
        // every later day of the walk.
        ASSERT_EQ(time.GetYear(0), expected.year);
        ASSERT_EQ(time.GetMonth(0), expected.month) << expected.year;
        ASSERT_EQ(time.GetDay(0), expected.day) << expected.year << "-" << expected.month;
        ASSERT_EQ(time.GetDayOfWeek(0), dayOfWeek)
            << expected.year << "-" << expected.month << "-" << expected.day;
        // Building the same day from its fields ties the constructor to the running sum, so an
        // error in either one shows as a difference.
        const VynTime rebuilt(expected.year, expected.month, expected.day, 0, 0, 0, 0);
        ASSERT_EQ(rebuilt, time);
        time += VynTimeSpan(1, 0, 0, 0);
        expected = NextDay(expected);
        // Wraps after Saturday: 5 gives 6, and 7 gives 7 % 7 + 1 = 1.
        dayOfWeek = dayOfWeek % 7 + 1;
    }
}

struct WeekdayRow {
    Date date;
    int dayOfWeek;
};

TEST(Time, KnownWeekdays) {
    // Includes a Sunday before 1970, the leap day of 2000, and 28 February and 1 March 2100, which
    // must be neighbours because 2100 has no leap day.
    const WeekdayRow rows[] = {
        {{1970, 1, 1}, 5},  {{1969, 12, 28}, 1}, {{2000, 2, 29}, 3},  {{2024, 2, 1}, 5},
        {{2025, 3, 1}, 7},  {{2024, 9, 1}, 1},   {{2026, 2, 1}, 1},   {{2038, 1, 19}, 3},
        {{2100, 2, 28}, 1}, {{2100, 3, 1}, 2},   {{2200, 12, 31}, 4},
    };
    for (const WeekdayRow& row : rows)
        EXPECT_EQ(VynTime(row.date.year, row.date.month, row.date.day, 12, 0, 0).GetDayOfWeek(),
                  row.dayOfWeek)
            << row.date.year << "-" << row.date.month << "-" << row.date.day;
}

struct MonthRow {
    int year, month, days;
};

// Day 0 of the next month is the last day of this one.
TEST(Time, MonthLengthsFollowGregorianLeapYears) {
    const MonthRow rows[] = {
        {2000, 2, 29}, {2100, 2, 28}, {2200, 2, 28}, {2024, 2, 29}, {2023, 2, 28},  {1972, 2, 29},
        {1970, 1, 31}, {1970, 4, 30}, {2024, 6, 30}, {2024, 9, 30}, {2024, 11, 30}, {2024, 12, 31},
    };
    // For December the month passed is 13 with day 0, so both fields carry: January 2025, then one
    // day back to 31 December 2024.
    for (const MonthRow& row : rows)
        EXPECT_EQ(VynTime(row.year, row.month + 1, 0, 0, 0, 0).GetDay(), row.days)
            << row.year << "-" << row.month;
}

TEST(Time, FieldsOutOfRangeCarryOver) {
    const VynTime leapDayOf2100(2100, 2, 29, 0, 0, 0);
    EXPECT_EQ(leapDayOf2100.GetMonth(), 3);
    EXPECT_EQ(leapDayOf2100.GetDay(), 1);
    // Three carries at once: month 13 is January 2025, hour 24 moves to the 2nd, and second 60
    // makes it 00:01.
    const VynTime thirteenthMonth(2024, 13, 1, 24, 0, 60);
    EXPECT_EQ(thirteenthMonth, VynTime(2025, 1, 2, 0, 1, 0));
    EXPECT_EQ(VynTime(2024, 0, 1, 0, 0, 0), VynTime(2023, 12, 1, 0, 0, 0));
}

TEST(Time, ArithmeticBySpans) {
    const VynTime newYear(2025, 1, 1, 0, 0, 0);
    const VynTime eve = newYear - VynTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(eve, VynTime(2024, 12, 31, 0, 0, 0));
    EXPECT_EQ(VynTime(1970, 1, 1, 0, 0, 0) - VynTimeSpan(4, 0, 0, 0), VynTime(1969, 12, 28, 0, 0, 0));
    const VynTimeSpan whole = VynTime(2200, 12, 31, 0, 0, 0) - VynTime(1970, 1, 1, 0, 0, 0);
    // 231 years of 365 days are 84315, plus 56 leap days (2100 and 2200 have none), less one
    // because the span ends on 31 December.
    EXPECT_EQ(whole.GetDays(), 84370);
    // The product is above seven billion, so LL is needed to keep it from overflowing a 32-bit
    // int.
    EXPECT_EQ(whole.GetTotalSeconds(), 84370LL * 86400);
    EXPECT_EQ((VynTime(2024, 3, 1, 6, 30, 15) - VynTime(2024, 2, 28, 0, 0, 0)).GetTotalSeconds(),
              2 * 86400 + 6 * 3600 + 30 * 60 + 15);
    VynTime time(2024, 2, 28, 23, 0, 0);
    time += VynTimeSpan(0, 1, 0, 0);
    EXPECT_EQ(time, VynTime(2024, 2, 29, 0, 0, 0));
    time -= VynTimeSpan(0, 0, 0, 1);
    EXPECT_EQ(time, VynTime(2024, 2, 28, 23, 59, 59));
    // Minus 25 hours counts as -1 day: the result is cut towards zero, where rounding down would
    // give -2.
    EXPECT_EQ(VynTimeSpan(-1, -1, 0, 0).GetDays(), -1);
}

// The step the calendar uses to fill its grid: one day and one hour, then midnight.
TEST(Time, DayAndHourStepWithMidnightReachesEachNextDay) {
    VynTime cell(2024, 10, 27, 0, 0, 0);
    Date expected{2024, 10, 27};
    for (int i = 0; i < 42; ++i) {
        cell += VynTimeSpan(1, 1, 0, 0);
        // Drops the extra hour of each step. Left in, the hours would add up to a whole surplus
        // day after 24 steps.
        cell.SetTime(0, 0, 0);
        expected = NextDay(expected);
        EXPECT_EQ(cell, VynTime(expected.year, expected.month, expected.day, 0, 0, 0));
    }
}

TEST(Time, SetTimeKeepsTheDate) {
    VynTime time(2150, 7, 14, 3, 4, 5);
    EXPECT_EQ(time.GetHour(), 3);
    EXPECT_EQ(time.GetMinute(), 4);
    EXPECT_EQ(time.GetSecond(), 5);
    time.SetTime(23, 59, 58);
    EXPECT_EQ(time, VynTime(2150, 7, 14, 23, 59, 58));
    // Five o'clock on this day lies 19 hours before 1970 began. Cutting that to whole days towards
    // zero would land on 1 January, so midnight must be found by rounding down.
    VynTime beforeEpoch(1969, 12, 31, 5, 0, 0);
    beforeEpoch.SetTime(0, 0, 0);
    EXPECT_EQ(beforeEpoch, VynTime(1969, 12, 31, 0, 0, 0));
}

TEST(Time, ExtremeArgumentsStayDefined) {
    // No exact date is expected from such arguments, only that order and sign survive: sums and
    // differences must not wrap round.
    const VynTime far(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
    const VynTime early(INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN);
    EXPECT_LT(early, far);
    const VynTime later = far + VynTimeSpan(LONG_MAX, INT_MAX, INT_MAX, INT_MAX);
    // Equality is allowed, so a result held at an upper limit also passes.
    EXPECT_GE(later, far);
    EXPECT_GT(later.GetYear(), 2200);
    EXPECT_LT((early - VynTimeSpan(LONG_MAX, 0, 0, 0)).GetYear(), 1970);
    EXPECT_GT((far - early).GetTotalSeconds(), 0);
}

TEST(Time, CurrentLocalTimeMatchesTheClock) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ASSERT_TRUE(localtime_r(&now, &local));
    const VynTime current = VynTime::GetCurrentLocalTime();
    // The C structure counts years from 1900 and months from 0, hence the two additions.
    const VynTime clock(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
    // The clock was read first, so the difference cannot be negative; up to five seconds are
    // allowed for a slow run.
    EXPECT_LE((current - clock).GetTotalSeconds(), 5);
    EXPECT_GE((current - clock).GetTotalSeconds(), 0);
}

struct FormatRow {
    const char* format;
    const char* expected;
};

TEST(TimeFormat, FormatsInTheCLocale) {
    const ScopedEnvironment locale("LC_ALL", "C");
    const VynTime time(2200, 12, 31, 23, 59, 8);
    // The literals with \xA9 are split because a hex escape takes in every hex digit that follows,
    // and the "e" would become part of it.
    const FormatRow rows[] = {
        {"%Y-%m-%d %H:%M:%S", "2200-12-31 23:59:08"},
        {"%A %d %B %Y", "Wednesday 31 December 2200"},
        {"%a %b %e", "Wed Dec 31"},
        {"%j %p %I", "365 PM 11"},
        {"ann\xC3\xA9"
         "e %Y",
         "ann\xC3\xA9"
         "e 2200"},
        {"", ""},
        {"%%", "%"},
    };
    for (const FormatRow& row : rows)
        EXPECT_STREQ(time.ConvertToString(row.format, 0).ConvertToChar(), row.expected) << row.format;
    // The last day of a leap year is day 366, against 365 for the year 2200 above.
    EXPECT_EQ(VynTime(2000, 12, 31, 0, 0, 0).ConvertToString("%j"), "366");
    EXPECT_TRUE(time.ConvertToString(nullptr).IsEmpty());
}

TEST(TimeFormat, UnknownLocaleFallsBackToC) {
    const ScopedEnvironment locale("LC_ALL", "xx_NOWHERE.UTF-8");
    EXPECT_EQ(VynTime(2024, 2, 1, 0, 0, 0).ConvertToString("%A %B"), "Thursday February");
}

TEST(TimeFormat, LongResultsAreComplete) {
    const ScopedEnvironment locale("LC_ALL", "C");
    std::string format, expected;
    // Each round adds 9 characters of format but 11 of result, 3300 in the end, so space measured
    // by the format's length would be too short.
    for (int i = 0; i < 300; ++i) {
        format += "%Y-%m-%d ";
        expected += "2101-03-04 ";
    }
    EXPECT_EQ(VynTime(2101, 3, 4, 0, 0, 0).ConvertToString(format.c_str()), expected.c_str());
}

// The zone in force is looked up for the date itself, also long after 2038.
TEST(TimeFormat, ZoneFollowsDaylightSavingOfTheDate) {
    const ScopedEnvironment locale("LC_ALL", "C");
    // In this notation the sign is reversed: -1 means one hour ahead of UTC. Summer time runs from
    // the last Sunday of March to the last Sunday of October, ending at 3:00.
    const ScopedEnvironment zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(VynTime(2150, 7, 1, 12, 0, 0).ConvertToString("%z %Z"), "+0200 CEST");
    EXPECT_EQ(VynTime(2150, 1, 1, 12, 0, 0).ConvertToString("%z %Z"), "+0100 CET");
}

} // namespace
