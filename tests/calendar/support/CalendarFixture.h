#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgCalendar.h"
#include "VynDlgLists.h"
#include "VynDlgUser.h"
#include "common/ScopedEnvironment.h"

// What every calendar test needs: an application, a shown host dialog and the
// calendar made on it, in the C locale unless a test chooses another. Dates are
// written "2024-02-29".
//
//   OpenOn(2024, 1, 31);                  // built, shown and set to 31 January 2024
//   VynUser::Press(Next());
//   EXPECT_EQ(Shown(), "2024-02-29");     // spinner, month list and checked cell
//   EXPECT_EQ(DateOf(*Calendar()), "2024-02-29");
class CalendarFixture {
public:
    CalendarFixture();
    ~CalendarFixture();
    CalendarFixture(const CalendarFixture&) = delete;
    CalendarFixture& operator=(const CalendarFixture&) = delete;

    // Makes the calendar with the caller's `style` on `parent` (the host when
    // null), without building it.
    VynDlgCalendar* Make(std::uint64_t style = 0, VynDialog* parent = nullptr);
    // Shows the calendar made last (making one first if there is none): the build.
    VynDlgCalendar* Open();
    VynDlgCalendar* OpenOn(int year, int month, int day);
    void RunLoop() { _application.RunLoopStep(); }

    VynInteractiveApplication& Application() { return _application; }
    VynDlgDialog* Host() { return _host; }
    VynDlgCalendar* Calendar() { return _calendar; }

    template <class Widget> Widget* Find(const char* namePath) {
        return _calendar ? VynDlgFind<Widget>(_calendar, namePath) : nullptr;
    }
    VynDlgRadioButton* Cell(int index); // index 0 to 41
    VynDlgPushButton* Previous() { return Find<VynDlgPushButton>("TopFrame/Previous"); }
    VynDlgPushButton* Next() { return Find<VynDlgPushButton>("TopFrame/Next"); }
    VynDlgSpinner* Year() { return Find<VynDlgSpinner>("TopFrame/YearSpinner"); }
    VynDlgCombo* Month() { return Find<VynDlgCombo>("TopFrame/MonthCombo"); }

    // The 42 cell labels, and their states as one character each: '+' enabled,
    // '-' disabled.
    std::vector<int> Labels();
    std::string Sensitivities();
    // The weekday headings and the month list's entries, each joined by spaces.
    std::string Headings();
    std::string MonthNames();
    // The index of the one checked cell; -1 when none is, -2 when several are.
    int CheckedCell();
    // The date the user sees: the year display (with a fraction, should it show
    // one), the month list's entry and the label of the checked cell; 0 for a part
    // that shows none.
    std::string Shown();

private:
    VynInteractiveApplication _application{"CalendarTest"};
    ScopedEnvironment _locale{"LC_ALL", "C"};
    VynDlgDialog* _host = nullptr;
    VynDlgCalendar* _calendar = nullptr;
};

class CalendarTest : public ::testing::Test, public CalendarFixture {};

std::string DateText(int year, int month, int day);
// The envelope's getters as a date text.
std::string DateOf(VynDlgCalendar& calendar);
std::string DateOf(const VynTime& time);
