// The calendar's date model: the grid of day cells, the setters and getters, and
// the handlers of the user's actions.
#include <algorithm>
#include <cmath>

#include "l_VynDlgCalendar.h"

namespace {

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap);
}

int firstWeekday(int year, int month) { return VynTime(year, month, 1, 0, 0, 0).GetDayOfWeek(); }

VynUnicodeString decimal(int number) { return VynUnicodeString().BuildFromNum(number, "%d"); }

} // namespace

// --- Getters -------------------------------------------------------------------

// Today, brought within the calendar's years should the clock be far off.
l_VynDlgCalendar::Date l_VynDlgCalendar::today() {
    const VynTime now = VynTime::GetCurrentLocalTime();
    if (now.GetYear() < 1970) return {1970, 1, 1};
    if (now.GetYear() > 2200) return {2200, 12, 31};
    return {now.GetYear(), now.GetMonth(), now.GetDay()};
}

l_VynDlgCalendar::Date l_VynDlgCalendar::shownDate() const {
    if (_displayMade) return {_year, _month, dayOnCell()};
    if (_dateRecorded) return {_year, _month, _recordedDay};
    return today();
}

// The number on the checked cell; 0 when it has none.
int l_VynDlgCalendar::dayOnCell() const {
    const VynDlgRadioButton* cell = _cells[_selectedCell];
    int day = 0;
    if (cell) cell->GetTitle().ConvertToNum(&day, "%d");
    return day;
}

VynTime l_VynDlgCalendar::GetDate() const {
    const Date date = shownDate();
    return VynTime(date.year, date.month, date.day, 0, 0, 0, 0);
}

short l_VynDlgCalendar::GetDay() const { return static_cast<short>(shownDate().day); }
short l_VynDlgCalendar::GetMonth() const { return static_cast<short>(shownDate().month); }
short l_VynDlgCalendar::GetYear() const { return static_cast<short>(shownDate().year); }

// --- Setters -------------------------------------------------------------------

void l_VynDlgCalendar::SetDate(const VynTime& date) {
    showDate({date.GetYear(0), date.GetMonth(0), date.GetDay(0)});
}
void l_VynDlgCalendar::SetDay(short day) { setDay(day); }
void l_VynDlgCalendar::SetMonth(short month, short refresh) { setMonth(month, refresh); }
void l_VynDlgCalendar::SetYear(short year, short refresh) { setYear(year, refresh); }

// Each part on its own: a year out of range still lets the month and day apply.
void l_VynDlgCalendar::showDate(const Date& date) {
    setYear(date.year, 0);
    setMonth(date.month, 1);
    setDay(date.day);
}

// Before the build the first change starts from today's date.
void l_VynDlgCalendar::recordToday() {
    if (_displayMade || _dateRecorded) return;
    const Date date = today();
    _year = static_cast<short>(date.year);
    _month = static_cast<short>(date.month);
    _recordedDay = static_cast<short>(date.day);
    _daysInMonth = daysInMonth(date.year, date.month);
    _dateRecorded = true;
}

void l_VynDlgCalendar::setYear(int year, int refresh) {
    if (!isYear(year)) return;
    recordToday();
    _year = static_cast<short>(year);
    if (_yearSpinner) _yearSpinner->SetCurrentValue(static_cast<float>(year), 0);
    dimStepsAtTheEnds();
    if (refresh) UpdateDayGrid();
}

void l_VynDlgCalendar::setMonth(int month, int refresh) {
    if (!isMonth(month)) return;
    recordToday();
    _month = static_cast<short>(month);
    if (_monthCombo) _monthCombo->SetSelect(month - 1, 0);
    dimStepsAtTheEnds();
    if (refresh) UpdateDayGrid();
}

// Previous in January 1970 and Next in December 2200 would leave the calendar's
// years: they are dimmed there, and the date stays.
void l_VynDlgCalendar::dimStepsAtTheEnds() {
    const auto sensitivity = [](bool usable) { return usable ? VynDlgEnable : VynDlgDisable; };
    if (_previous) _previous->SetSensitivity(sensitivity(_year * 12 + _month > 1970 * 12 + 1));
    if (_next) _next->SetSensitivity(sensitivity(_year * 12 + _month < 2200 * 12 + 12));
}

// A day past the end of the month shown selects its last day. The cell index is
// at most 31 + 7 - 2 = 36, always within the grid.
void l_VynDlgCalendar::setDay(int day) {
    if (!isDay(day)) return;
    recordToday();
    const int shown = std::min(day, _daysInMonth);
    if (shown < 1) return;
    if (!_displayMade) {
        _recordedDay = static_cast<short>(shown);
        return;
    }
    _selectedCell = shown + firstWeekday(_year, _month) - 2;
    if (VynDlgRadioButton* cell = _cells[_selectedCell]) cell->SetState(VynDlgStateOn, 1);
}

// --- The grid ------------------------------------------------------------------

// Relabels the cells for the stored year and month and keeps the day, clipped to
// the new month.
void l_VynDlgCalendar::UpdateDayGrid() {
    const int day = shownDate().day;
    _daysInMonth = daysInMonth(_year, _month);
    if (_displayMade) relabelCells();
    setDay(day);
}

// Every cell shows a day number, those of the neighbouring months included, and
// has its whole date as short help ("Thursday 29 February 2024" in the user's
// locale), which tells it from the same number in another month; only the month's
// own cells are enabled. The step of one day and one hour, then back to midnight,
// lands on the next day whatever the length of the day.
void l_VynDlgCalendar::relabelCells() {
    const VynTime first(_year, _month, 1, 0, 0, 0, 0);
    const int leading = first.GetDayOfWeek(0) - 1;
    VynTime shown = first - VynTimeSpan(leading, 0, 0, 0);
    for (VynDlgRadioButton* cell : _cells) {
        if (cell) {
            cell->SetTitle(decimal(shown.GetDay(0)));
            cell->SetShortHelp(shown.ConvertToString("%A %-d %B %Y", 0));
        }
        shown += VynTimeSpan(1, 1, 0, 0);
        shown.SetTime(0, 0, 0, 0);
    }
    const int end = _daysInMonth + leading;
    setSensitivity(0, leading, VynDlgDisable);
    if (end < firstUnusedCell) setSensitivity(end, firstUnusedCell, VynDlgDisable);
    if (leading < 7) setSensitivity(leading, 7, VynDlgEnable);
    if (end > 28) setSensitivity(28, end, VynDlgEnable);
}

void l_VynDlgCalendar::setSensitivity(int first, int end, int sensitivity) {
    for (int i = first; i < end; ++i)
        if (_cells[i]) _cells[i]->SetSensitivity(sensitivity);
}

// --- Handlers ------------------------------------------------------------------

// A year outside the calendar's, or no number, leaves the date and puts the shown
// year back; a fraction is cut off.
void l_VynDlgCalendar::onYearModified(VynCommand*, VynNotification*, void*) {
    if (!_yearSpinner) return;
    const double year = std::trunc(_yearSpinner->GetCurrentValue());
    if (year >= 1970 && year <= 2200)
        setYear(static_cast<int>(year), 1);
    else
        _yearSpinner->SetCurrentValue(_year, 0);
}

void l_VynDlgCalendar::onMonthSelected(VynCommand*, VynNotification*, void*) {
    if (_monthCombo) setMonth(_monthCombo->GetSelect() + 1, 1);
}

// +1 is Next, anything else Previous. At the ends of the calendar, before January
// 1970 and after December 2200, the date stays (the step is dimmed there, but a
// program may still send its notification).
void l_VynDlgCalendar::onPreviousNext(VynCommand*, VynNotification*, void* direction) {
    const int step = reinterpret_cast<std::intptr_t>(direction) == 1 ? 1 : -1;
    const int months = _year * 12 + (_month - 1) + step;
    const int year = months / 12;
    if (!isYear(year)) return;
    setYear(year, 0);
    setMonth(months % 12 + 1, 1);
}

// The toolkit also notifies the cell that went off when another was checked; only
// the cell that is on is the user's choice.
void l_VynDlgCalendar::onDayModified(VynCommand*, VynNotification*, void* index) {
    const std::intptr_t cell = reinterpret_cast<std::intptr_t>(index);
    if (cell < 0 || cell >= cellCount || !_cells[cell] || _cells[cell]->GetState() != VynDlgStateOn) return;
    _selectedCell = static_cast<int>(cell);
}
