// The calendar on the desktop as a calendar: its days a grid of flat cells worked
// with the same keys as the terminal's, its header still while the months go by.
#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "support/DesktopFixture.h"
#include "support/DesktopGallery.h"

namespace {

using NamedRows::PrintTo;

// One row of the key table: the calendar opens on `start`, `keys` are sent, Return confirms, and
// `chosen` is the date the program must print. Dates are written year-month-day.
struct KeyCase {
    const char* name;
    const char* start;
    const char* keys;
    const char* chosen;
};

class CalendarDesktop : public DesktopFixture, public ::testing::WithParamInterface<KeyCase> {};

// The table's edge cases follow the calendar's arithmetic. Down adds seven days, so 29 February
// 2024 leads to 7 March. Page_Up from 31 March cuts the day to 29, as February 2024 has no later
// one. At 1970-01-01 and 2200-12-31 the day stays where it is.
TEST_P(CalendarDesktop, TheKeysChooseTheDay) {
    DesktopGallery gallery;
    gallery.Start({"calendar", GetParam().start});
    ASSERT_TRUE(gallery.WaitForWindow("Calendar")) << gallery.Dump() << gallery.Error();
    EXPECT_EQ(gallery.Windows().back().Find("DayFrame/1")->type, "GtkToggleButton");
    gallery.Keys(GetParam().keys);
    // Return ends the program, so it goes last; the chosen day is then read from the output and
    // not from the window.
    gallery.Keys("Return");
    EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
    EXPECT_EQ(gallery.Output(), std::string(GetParam().chosen) + "\n");
}

// 2024-02-01 is a Thursday, 2024-02-29 too; the grid of February starts on Sunday
// 28 January.
INSTANTIATE_TEST_SUITE_P(
    Keys, CalendarDesktop,
    ::testing::Values(KeyCase{"RightWithinTheMonth", "2024-02-14", "Right", "2024-02-15"},
                      KeyCase{"DownWithinTheMonth", "2024-02-14", "Down", "2024-02-21"},
                      KeyCase{"RightIntoTheNextMonth", "2024-02-29", "Right", "2024-03-01"},
                      KeyCase{"LeftIntoThePreviousMonth", "2024-03-01", "Left", "2024-02-29"},
                      KeyCase{"DownIntoTheNextMonthsWeekday", "2024-02-29", "Down", "2024-03-07"},
                      KeyCase{"UpIntoThePreviousMonthsWeekday", "2024-02-01", "Up", "2024-01-25"},
                      KeyCase{"PageUpKeepsTheDay", "2024-03-31", "Page_Up", "2024-02-29"},
                      KeyCase{"PageDownThroughMonthsOfEveryLength", "2024-05-31",
                              "Page_Down Page_Down Page_Down Page_Down", "2024-09-30"},
                      KeyCase{"LeftAtTheFirstDayStaysPut", "1970-01-01", "Left", "1970-01-01"},
                      KeyCase{"RightAtTheLastDayStaysPut", "2200-12-31", "Right", "2200-12-31"}),
    NamedRows::RowName());

// Months of every name's length, from May to September.
TEST(CalendarHeaderDesktop, StaysPutAsTheMonthsGoBy) {
#ifndef VYNDLG_DESKTOP
    // This test has no fixture to skip it, so it skips itself; the macro returns from the body and
    // nothing below runs.
    GTEST_SKIP() << "the desktop front end is not built (GTK 4 was not found)";
#endif
    DesktopGallery gallery;
    gallery.Start({"calendar", "2024-05-15"});
    ASSERT_TRUE(gallery.WaitForWindow("Calendar")) << gallery.Dump() << gallery.Error();
    // A copy of the window as it was in May, the position every later month is compared with.
    const ShownWindow may = gallery.Windows().back();
    for (const char* month : {"June", "July", "August", "September"}) {
        SCOPED_TRACE(month);
        // Each press goes on from the month before, so the names in the list must follow one
        // another directly, starting after May.
        gallery.Keys("Page_Down");
        std::vector<ShownWindow> shown;
        // The windows that satisfied the wait are kept in `shown`, so the positions measured
        // belong to the same state in which the month was read. No window or no combo box yet just
        // means waiting on.
        ASSERT_TRUE(gallery.WaitUntil([&](const std::vector<ShownWindow>& windows) {
            shown = windows;
            const ShownWidget* combo = windows.empty() ? nullptr : windows.back().Find("TopFrame/MonthCombo");
            return combo && combo->text == month;
        })) << gallery.Dump();
        for (const char* path : {"TopFrame/MonthCombo", "TopFrame/YearSpinner", "TopFrame/Next"})
            EXPECT_EQ(shown.back().Find(path)->x, may.Find(path)->x) << path;
    }
}

// The OK and Cancel the front end adds take the terminal's letters, which GTK
// underlines and presses with Alt.
struct AddedRow {
    const char* name;
    const char* keys;
    int code;
    const char* output;
};

class CalendarLettersDesktop : public DesktopFixture, public ::testing::WithParamInterface<AddedRow> {};

TEST_P(CalendarLettersDesktop, AltAndTheLetterPressTheAddedButton) {
    DesktopGallery gallery;
    gallery.Start({"calendar", "2024-02-03"});
    ASSERT_TRUE(gallery.WaitForWindow("Calendar")) << gallery.Dump() << gallery.Error();
    // The day moves from 3 to 4 February first. OK must then print the moved day, and Cancel must
    // print nothing although the day was moved.
    gallery.Keys("Right");
    gallery.Keys(GetParam().keys);
    EXPECT_EQ(gallery.WaitExit(), GetParam().code) << gallery.Error();
    EXPECT_EQ(gallery.Output(), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Buttons, CalendarLettersDesktop,
                         ::testing::Values(AddedRow{"OK", "alt+o", 0, "2024-02-04\n"},
                                           AddedRow{"Cancel", "alt+c", 1, ""}),
                         NamedRows::RowName());

} // namespace
