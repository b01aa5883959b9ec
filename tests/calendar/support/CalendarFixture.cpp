/*
 * Builds a calendar on a shown host dialog and reads back what its widgets display, so that tests
 * compare plain texts and numbers. Make() only creates the calendar, Open() shows it, and OpenOn()
 * sets a date once it is shown. The readers look the widgets up by name path at each call and keep
 * no copy, so they follow the calendar made last. A missing widget yields a placeholder or is left
 * out, which makes a comparison fail instead of crashing the test.
 */
#include "CalendarFixture.h"

#include <cstdio>

#include "VynCommand.h"
#include "VynDlgControl.h"

CalendarFixture::CalendarFixture() {
    _host = new VynDlgDialog(&_application, "host", 0);
    _host->SetVisibility(VynDlgShow);
}

CalendarFixture::~CalendarFixture() {
    // This runs before the members are destroyed, so the application still exists while the host
    // goes and the delayed destructions are carried out.
    delete _host; // the calendar goes with it
    VynCommand::RunDelayedDestructions();
    VynDlgBouchon = 0;
}

VynDlgCalendar* CalendarFixture::Make(std::uint64_t style, VynDialog* parent) {
    // A second call only moves the pointer to the new calendar; the earlier one is not deleted
    // here.
    _calendar = new VynDlgCalendar(parent ? parent : _host, "calendar", style);
    return _calendar;
}

VynDlgCalendar* CalendarFixture::Open() {
    if (!_calendar) Make();
    _calendar->SetVisibility(VynDlgShow);
    return _calendar;
}

VynDlgCalendar* CalendarFixture::OpenOn(int year, int month, int day) {
    Open()->SetDate(VynTime(year, month, day, 0, 0, 0));
    return _calendar;
}

VynDlgRadioButton* CalendarFixture::Cell(int index) {
    // Widget names count from 1: index 0 is "DayFrame/1" and index 41 is "DayFrame/42".
    return Find<VynDlgRadioButton>(("DayFrame/" + std::to_string(index + 1)).c_str());
}

std::vector<int> CalendarFixture::Labels() {
    std::vector<int> labels;
    for (int i = 0; i < 42; ++i) {
        // A cell that is not found keeps -1, so the list has 42 entries and positions still match
        // cell indexes.
        int label = -1;
        if (VynDlgRadioButton* cell = Cell(i)) cell->GetTitle().ConvertToNum(&label, "%d");
        labels.push_back(label);
    }
    return labels;
}

std::string CalendarFixture::Sensitivities() {
    std::string states;
    for (int i = 0; i < 42; ++i)
        states += Cell(i) && Cell(i)->GetSensitivity() == VynDlgEnable ? '+' : '-';
    return states;
}

namespace {
void appendWord(std::string& text, const VynUnicodeString& word) {
    if (!text.empty()) text += ' ';
    text += word.ConvertToChar();
}
} // namespace

std::string CalendarFixture::Headings() {
    std::string text;
    for (int k = 1; k <= 7; ++k)
        if (auto* heading = Find<VynDlgLabel>(("DayFrame/day" + std::to_string(k)).c_str()))
            appendWord(text, heading->GetTitle());
    return text;
}

std::string CalendarFixture::MonthNames() {
    std::string text;
    for (int i = 0; Month() && i < Month()->GetLineCount(); ++i) {
        VynUnicodeString name;
        Month()->GetLine(name, i);
        appendWord(text, name);
    }
    return text;
}

int CalendarFixture::CheckedCell() {
    int checked = -1;
    for (int i = 0; i < 42; ++i) {
        if (!Cell(i) || Cell(i)->GetState() != VynDlgStateOn) continue;
        // A second checked cell ends the search with -2, which Shown() treats like -1 and writes
        // as day 00.
        if (checked != -1) return -2;
        checked = i;
    }
    return checked;
}

std::string CalendarFixture::Shown() {
    const int checked = CheckedCell();
    // The list's selection counts from 0, so January is 0 and becomes 1.
    const int month = Month() ? Month()->GetSelect() + 1 : 0;
    const int day = checked >= 0 ? Labels()[checked] : 0;
    char text[64];
    // %g writes 2024 as "2024" but 2024.5 as "2024.5", so a fraction in the spinner shows up in
    // the text.
    if (Year())
        std::snprintf(text, sizeof text, "%g-%02d-%02d", Year()->GetCurrentValue(), month, day);
    else
        std::snprintf(text, sizeof text, "none-%02d-%02d", month, day);
    return text;
}

std::string DateText(int year, int month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string DateOf(VynDlgCalendar& calendar) {
    return DateText(calendar.GetYear(), calendar.GetMonth(), calendar.GetDay());
}

std::string DateOf(const VynTime& time) { return DateText(time.GetYear(), time.GetMonth(), time.GetDay()); }
