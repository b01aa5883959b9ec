#pragma once
#include <array>
#include <cstdint>

#include "VynDlgButtons.h"
#include "VynDlgLists.h"
#include "VynDlgWindow.h"
#include "VynTime.h"

class VynDlgCalendarAuxiliaryCommand;
class VynDlgFrame;

// The calendar's letter. It builds Previous, the month list, the year spinner and
// Next above a grid of 42 day cells (six weeks, Sunday first), and keeps the date:
// the year and month fields, and the day as the number on the checked cell. Until
// the window is built the date is a record of its own, which the build shows.
class l_VynDlgCalendar : public l_VynDlgDialog {
public:
    l_VynDlgCalendar(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                     std::uint64_t style);
    l_VynDlgCalendar(const l_VynDlgCalendar&) = delete;
    l_VynDlgCalendar& operator=(const l_VynDlgCalendar&) = delete;
    ~l_VynDlgCalendar() override;

    // Year, month and day as three 16-bit values before the dialog's own state. A
    // restore that reads no whole, valid record changes nothing and fails (-1).
    int SaveState(VynNotification* notification, VynMarshal& marshal) override;
    int RestoreState(VynNotification* notification, VynMarshal& marshal) override;
    void BuildWindow() override;

    VynTime GetDate() const;
    short GetDay() const;
    short GetMonth() const;
    short GetYear() const;
    void SetDate(const VynTime& date);
    void SetDay(short day);
    void SetMonth(short month, short refresh);
    void SetYear(short year, short refresh);

private:
    friend class VynDlgCalendarAuxiliaryCommand;
    static constexpr int cellCount = 42;
    static constexpr int firstUnusedCell = 37; // no month reaches it: 6 leading days and 31

    struct Date {
        int year, month, day;
    };
    static bool isYear(int year) { return year >= 1970 && year <= 2200; }
    static bool isMonth(int month) { return month >= 1 && month <= 12; }
    static bool isDay(int day) { return day >= 1 && day <= 31; }
    static bool isDate(const Date& date) {
        return isYear(date.year) && isMonth(date.month) && isDay(date.day);
    }

    void onYearModified(VynCommand* sender, VynNotification* notification, void* data);
    void onMonthSelected(VynCommand* sender, VynNotification* notification, void* data);
    void onPreviousNext(VynCommand* sender, VynNotification* notification, void* direction);
    void onDayModified(VynCommand* sender, VynNotification* notification, void* index);

    void buildTopFrame(VynDlgFrame& frame);
    void buildHeadings(VynDlgFrame& frame);
    void buildCells(VynDlgFrame& frame);
    void buildMonthNames();
    void connect(VynDialog& dialog);

    static Date today();
    Date shownDate() const;
    int dayOnCell() const;
    void recordToday();
    void showDate(const Date& date);
    void setYear(int year, int refresh);
    void setMonth(int month, int refresh);
    void setDay(int day);
    void dimStepsAtTheEnds();
    void UpdateDayGrid();
    void relabelCells();
    void setSensitivity(int first, int end, int sensitivity);

    VynDlgSpinner* _yearSpinner = nullptr;
    VynDlgPushButton* _previous = nullptr;
    VynDlgPushButton* _next = nullptr;
    VynDlgCombo* _monthCombo = nullptr;
    std::array<VynDlgRadioButton*, cellCount> _cells{};
    VynDlgCalendarAuxiliaryCommand* _auxiliary = nullptr;
    int _selectedCell = 0;
    int _daysInMonth = 0;
    short _year = 1970;
    short _month = 1;
    short _recordedDay = 1;     // the day until the grid exists
    bool _dateRecorded = false; // a setter or a restore gave the date before the build
    bool _displayMade = false;  // the widgets exist: the grid holds the day
};
