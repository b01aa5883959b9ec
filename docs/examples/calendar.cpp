// The calendar: preset a date, let the user pick another day, read the date back
// and save it in the dialog's state.
#include <cstdio>

#include "ScriptedUser.h"
#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgCalendar.h"
#include "VynDlgUser.h"
#include "VynMarshal.h"

int main() {
    VynInteractiveApplication application("Planner");
    VynDlgDialog host(&application, "host", 0); // the parent must have a letter
    auto* calendar = new VynDlgCalendar(&host, "calendar", VynDlgCalendarFrameStyle1);
    calendar->SetTitle("Due date");
    calendar->SetDate(VynTime(2024, 2, 10, 0, 0, 0));

    // The user checks the day cell of the 18th (the grid starts on Sunday 28
    // January: cell 22 of 42) and confirms.
    ScriptedUser user;
    user.Then([](VynDlgWindow& window) {
        VynUser::Check(VynDlgFind<VynDlgRadioButton>(&window, "DayFrame/22"));
        return static_cast<int>(VynDlgResultOK);
    });
    if (calendar->DisplayBlocked() != VynDlgResultOK) return 1;
    std::printf("chosen: %04d-%02d-%02d\n", calendar->GetYear(), calendar->GetMonth(), calendar->GetDay());

    // The saved state: year, month and day (16-bit each), then the dialog's own.
    VynMarshal state;
    calendar->GetDialogLetter()->SaveState(nullptr, state);
    short year = 0, month = 0, day = 0;
    state >> year >> month >> day;
    std::printf("saved: %d-%d-%d\n", year, month, day);
}
