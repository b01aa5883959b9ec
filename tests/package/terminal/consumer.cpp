// Shows the calendar on 10 February 2024 in the terminal, worked by the person at
// it, and prints the date chosen with OK.
#include <cstdio>

#include "VynApplication.h"
#include "VynDlgCalendar.h"
#include "VynTerminalSession.h"

int main() {
    VynInteractiveApplication application("consumer");
    VynDlgDialog host(&application, "host", 0);
    auto* calendar = new VynDlgCalendar(&host, "calendar", 0);
    calendar->SetDate(VynTime(2024, 2, 10, 0, 0, 0));
    int result = VynDlgResultCancel;
    {
        VynTerminalSession terminal; // the modal driver while it exists
        result = calendar->DisplayBlocked();
    }
    if (result != VynDlgResultOK) return 1;
    std::printf("chose %04d-%02d-%02d\n", calendar->GetYear(), calendar->GetMonth(), calendar->GetDay());
    return 0;
}
