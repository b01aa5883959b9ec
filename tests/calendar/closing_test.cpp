#include <gtest/gtest.h>

#include "VynDlgButtons.h"
#include "VynDlgCalendar.h"
#include "VynDlgUser.h"
#include "common/EndingApplication.h"
#include "common/NamedRows.h"
#include "common/ScopedEnvironment.h"

namespace {

constexpr int kPresses = 12; // the user's burst of Next presses; the calendar ends at the third

struct Scene : EndingApplication {
    ScopedEnvironment locale{"LC_ALL", "C"};
    VynDlgCalendar* calendar = new VynDlgCalendar(document, "calendar", 0);
};

using Row = EndingRow<Scene>;

class CalendarClosingTest : public ::testing::TestWithParam<Row> {};

// The calendar ends while the user keeps pressing Next and clicking a day: the
// presses that follow reach nothing that is gone, the loop turns, and every block
// of the calendar is given back.
TEST_P(CalendarClosingTest, NothingIsCalledOnWhatIsGoneAndNoBlockStays) {
    const long before = VynLiveBlockCount();
    {
        Scene scene;
        scene.calendar->SetDate(VynTime(2024, 1, 31, 0, 0, 0));
        scene.calendar->SetVisibility(VynDlgShow);
        VynCommandWatch watch(scene.calendar);
        auto* next = VynDlgFind<VynDlgPushButton>(scene.calendar, "TopFrame/Next");
        // The application's own callback on Next, after the calendar's.
        EndingCallback ending(next, next->GetPushBActivateNotification(), 3, [&] { GetParam().end(scene); });
        for (int press = 0; press < kPresses && watch.IsAlive(); ++press) {
            VynUser::Press(VynDlgFind<VynDlgPushButton>(scene.calendar, "TopFrame/Next"));
            if (watch.IsAlive()) VynUser::Check(VynDlgFind<VynDlgRadioButton>(scene.calendar, "DayFrame/10"));
        }
        scene.RunLoop(2);
        EXPECT_FALSE(watch.IsAlive());
    }
    VynCommand::RunDelayedDestructions();
    EXPECT_EQ(VynLiveBlockCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Endings, CalendarClosingTest,
                         ::testing::Values(Row{"WindowClose", [](Scene& s) { VynUser::Close(s.calendar); }},
                                           Row{"DeletedByTheApplication",
                                               [](Scene& s) { delete s.calendar; }},
                                           Row{"ApplicationEnds", [](Scene& s) { s.End(); }}),
                         NamedRows::RowName());

} // namespace
