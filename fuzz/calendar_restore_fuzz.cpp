// Saved state of a calendar, built or not yet, restored from arbitrary bytes: a
// whole record of a date in range shows that date (its day clipped to the month),
// anything else leaves the date as it was; either way the dialog stays valid, one
// cell of 42 checked, a month from 1 to 12, the display showing the stored date.
#include <algorithm>
#include <vector>

#include "VynFuzz.h"
#include "VynMarshal.h"
#include "support/CalendarFixture.h"

namespace {

struct Date {
    int year, month, day;
};

int daysIn(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The date the record at the start of `stream` gives, or none.
std::optional<Date> recordedDate(const std::vector<std::uint8_t>& stream) {
    if (stream.size() < 6) return std::nullopt;
    const auto value = [&](int i) { return static_cast<short>(stream[2 * i] | stream[2 * i + 1] << 8); };
    const Date date{value(0), value(1), value(2)};
    if (date.year < 1970 || date.year > 2200 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > 31)
        return std::nullopt;
    return Date{date.year, date.month, std::min(date.day, daysIn(date.year, date.month))};
}

void checkShown(CalendarFixture& fixture, const Date& date) {
    const int cell = fixture.CheckedCell();
    VYN_FUZZ_ASSERT(cell >= 0 && cell < 42);
    const int month = fixture.Month()->GetSelect() + 1;
    VYN_FUZZ_ASSERT(month >= 1 && month <= 12);
    VYN_FUZZ_ASSERT(fixture.Shown() == DateText(date.year, date.month, date.day));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const bool built = data.ConsumeBool();
    const Date before{data.ConsumeIntegralInRange(1970, 2200), data.ConsumeIntegralInRange(1, 12),
                      data.ConsumeIntegralInRange(1, 28)};
    const std::vector<std::uint8_t> stream = data.ConsumeRemainingBytes<std::uint8_t>();

    CalendarFixture fixture;
    if (built) {
        fixture.OpenOn(before.year, before.month, before.day);
    } else {
        fixture.Make()->SetDate(VynTime(before.year, before.month, before.day, 0, 0, 0));
    }
    VynMarshal marshal(stream);
    const int result = fixture.Calendar()->GetDialogLetter()->RestoreState(nullptr, marshal);
    const std::optional<Date> recorded = recordedDate(stream);
    VYN_FUZZ_ASSERT(recorded || result != 0);
    const Date expected = recorded.value_or(before);
    VYN_FUZZ_ASSERT(DateOf(*fixture.Calendar()) == DateText(expected.year, expected.month, expected.day));
    if (!built) fixture.Open();
    checkShown(fixture, expected);
    return 0;
}
