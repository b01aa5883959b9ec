#include "l_VynDlgCalendar.h"

#include <string>

#include "VynDlgCalendar.h"
#include "VynDlgCalendarAuxiliaryCommand.h"
#include "VynDlgControl.h"
#include "VynMarshal.h"
#include "VynMsgCatalog.h"

namespace {

constexpr std::uint64_t letterStyleMask = 0xFFFFFFFF1AAC02FE;
constexpr std::uint64_t letterStyleBase = 0x40000;
constexpr std::uint64_t frameStyles =
    VynDlgCalendarFrameStyle1 | VynDlgCalendarFrameStyle2 | VynDlgCalendarFrameStyle3;
constexpr std::uint64_t defaultFrameStyle = VynDlgCalendarFrameStyle1;
constexpr int fill = 30; // justified on all four sides
VynDialog* const endOfList = nullptr;

// Keeps the permitted bits, adds the base bit, and supplies a frame style if the caller chose
// none: a style of 0 becomes 0x40000 with VynDlgCalendarFrameStyle1.
std::uint64_t letterStyle(std::uint64_t style) {
    return (style & letterStyleMask) | letterStyleBase | (style & frameStyles ? 0 : defaultFrameStyle);
}

// The calendar saves its date itself: none of its widgets goes into the state.
template <class Widget> Widget* unsaved(Widget* widget) {
    // Returns the widget it was given, null included, so it can be wrapped directly around a new
    // expression.
    if (widget && widget->GetLetterObject()) widget->GetLetterObject()->SetNoSaveState(1);
    return widget;
}

} // namespace

l_VynDlgCalendar::l_VynDlgCalendar(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                                   std::uint64_t style)
    : l_VynDlgDialog(parentLetter, name, envelope, letterStyle(style)) {}

l_VynDlgCalendar::~l_VynDlgCalendar() {
    _yearSpinner = nullptr;
    _previous = _next = nullptr;
    _monthCombo = nullptr;
    _cells.fill(nullptr);
    if (_auxiliary) {
        // The command outlives this letter until its delayed destruction.
        _auxiliary->SetLetter(nullptr);
        _auxiliary->RequestDelayedDestruction();
        _auxiliary = nullptr;
    }
}

void l_VynDlgCalendar::BuildWindow() {
    auto* dialog = dynamic_cast<VynDlgWindow*>(GetAPIObject());
    if (!dialog) return;
    const Date date = shownDate();
    dialog->SetDefaultButton(nullptr);
    VynDlgFrame* topFrame = unsaved(new VynDlgFrame(dialog, "TopFrame", 0x80000));
    VynDlgFrame* dayFrame = unsaved(new VynDlgFrame(dialog, "DayFrame", 0x80001));
    VynDialog* const top = topFrame;
    VynDialog* const days = dayFrame;
    dialog->SetVerticalAttachment(1, 1, top, days, endOfList);
    dialog->SetVerticalAttachment(2, 4, top, days, endOfList);
    dialog->SetHorizontalAttachment(1, 5, top, endOfList);
    dialog->SetHorizontalAttachment(2, 5, days, endOfList);
    if (topFrame) buildTopFrame(*topFrame);
    if (dayFrame) {
        buildHeadings(*dayFrame);
        buildCells(*dayFrame);
    }
    buildMonthNames();
    _displayMade = true;
    showDate(date);
    connect(*dialog);
    l_VynDlgDialog::BuildWindow();
    if (!dialog->GetTitle().GetLengthInChar()) // neither the program nor its resources named it
        dialog->SetTitle(VynMsgCatalog::BuildMessage("Dialog", "VynDlgCalendar.Title", nullptr, 0,
                                                     VynUnicodeString("Calendar"), nullptr));
}

// Previous, month, year, Next from left to right.
void l_VynDlgCalendar::buildTopFrame(VynDlgFrame& frame) {
    _previous = unsaved(new VynDlgPushButton(&frame, "Previous", 0));
    _yearSpinner = unsaved(new VynDlgSpinner(&frame, "YearSpinner", 0x40000));
    if (_yearSpinner) {
        // The bounds must agree with isYear, or the spinner could offer a year that RestoreState
        // refuses.
        _yearSpinner->SetRange(1970.0, 2200.0, 230, 0);
        // The spinner works in floating point; this prints 2005.0 as "2005".
        _yearSpinner->SetFormat("%4.0f");
    }
    _monthCombo = unsaved(new VynDlgCombo(&frame, "MonthCombo", 0x40000));
    _next = unsaved(new VynDlgPushButton(&frame, "Next", 0));
    VynDialog* const previous = _previous;
    VynDialog* const month = _monthCombo;
    VynDialog* const year = _yearSpinner;
    VynDialog* const next = _next;
    // This list sets the order from left to right, which differs from the order of creation: the
    // year spinner is made before the month list.
    frame.SetHorizontalAttachment(1, 5, previous, month, year, next, endOfList);
    // Each widget has two lines of its own, numbered 1 to 8, so no two widgets share one.
    const struct {
        int line, mode;
        VynDialog* widget;
    } vertical[] = {{1, 1, previous}, {2, 3, previous}, {3, 1, month}, {4, 4, month},
                    {5, 1, year},     {6, 4, year},     {7, 1, next},  {8, 3, next}};
    for (const auto& attachment : vertical)
        frame.SetVerticalAttachment(attachment.line, attachment.mode, attachment.widget, endOfList);
}

// Row 1, columns 1 to 7: the abbreviated weekday names of the user's locale,
// Sunday first (1 May 2005 was a Sunday).
void l_VynDlgCalendar::buildHeadings(VynDlgFrame& frame) {
    VynTime day(2005, 5, 1, 0, 0, 0);
    for (int k = 1; k <= 7; ++k) {
        auto* label = new VynDlgLabel(&frame, "day" + std::to_string(k), 0x80000);
        if (label) {
            label->SetGridConstraints(1, k, 1, 1, fill);
            label->SetTitle(day.ConvertToString("%a", 0));
        }
        // Seven steps of one day run from Sunday 1 May to Saturday 7 May, giving each weekday
        // once.
        day += VynTimeSpan(1, 0, 0, 0);
    }
}

// Cells "1" to "42" in rows 2 to 7; the last five are never needed.
void l_VynDlgCalendar::buildCells(VynDlgFrame& frame) {
    for (int i = 0; i < cellCount; ++i) {
        _cells[i] = unsaved(new VynDlgRadioButton(&frame, std::to_string(i + 1), 0x100000));
        // Row 1 holds the headings, hence the 2. Index 9, the cell named "10", lands in row 3,
        // column 3, and index 41 in row 7, column 7.
        if (_cells[i]) _cells[i]->SetGridConstraints(2 + i / 7, 1 + i % 7, 1, 1, fill);
    }
    // Disables indexes 37 to 41, which are the cells named "38" to "42".
    setSensitivity(firstUnusedCell, cellCount, VynDlgDisable);
}

// The full month names of the user's locale, in calendar order.
void l_VynDlgCalendar::buildMonthNames() {
    if (!_monthCombo) return;
    // Only the month name is printed; the year and day just complete a valid date.
    for (int month = 1; month <= 12; ++month)
        _monthCombo->SetLine(VynTime(2000, month, 1, 0, 0, 0).ConvertToString("%B", 0), -1, 64);
}

void l_VynDlgCalendar::connect(VynDialog& dialog) {
    _auxiliary = new VynDlgCalendarAuxiliaryCommand(&dialog, "CalendarAuxiliaryCommand");
    if (!_auxiliary) return;
    // The command needs its letter before it is told to connect.
    _auxiliary->SetLetter(this);
    _auxiliary->ConnectWidgets();
}

int l_VynDlgCalendar::SaveState(VynNotification* notification, VynMarshal& marshal) {
    const Date date = shownDate();
    // RestoreState reads in this same order, so the two must be changed together. Years up to 2200
    // fit in a short.
    marshal << static_cast<short>(date.year) << static_cast<short>(date.month)
            << static_cast<short>(date.day);
    return l_VynDlgDialog::SaveState(notification, marshal);
}

// A record cut short or out of range is not the calendar's: the date stays and
// the rest of the stream is not read.
int l_VynDlgCalendar::RestoreState(VynNotification* notification, VynMarshal& marshal) {
    short year = 0, month = 0, day = 0;
    marshal >> year >> month >> day;
    // Each field is checked against its own range, so day 31 with month 2 gets as far as showDate.
    if (marshal.Failed() || !isDate({year, month, day})) return -1;
    // The date is already changed at this point, even if the base class restore then fails.
    showDate({year, month, day});
    return l_VynDlgDialog::RestoreState(notification, marshal);
}
