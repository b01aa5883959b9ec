#include <gtest/gtest.h>

#include "VynBasicAuthenticationPanel.h"
#include "VynDlgModal.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"
#include "common/EndingApplication.h"
#include "common/NamedRows.h"
#include "support/LoginFixture.h"

namespace {

using Ending = void (*)(EndingApplication&, VynDlgWindow&);

// The user types a name, the panel ends in the row's way, and the typing that was
// still on its way arrives in whatever is left; the display ends cancelled.
class EndingUser : public VynModalDriver {
public:
    EndingUser(EndingApplication& application, Ending end) : _application(application), _end(end) {
        VynSetModalDriver(this);
    }
    ~EndingUser() override { VynSetModalDriver(nullptr); }
    int Display(VynDlgWindow& window) override {
        VynCommandWatch watch(&window);
        VynUser::Type(LineEditor(window, 0), "late");
        _end(_application, window);
        if (watch.IsAlive()) VynUser::Type(LineEditor(window, 1), "secret");
        return VynDlgResultCancel;
    }

private:
    EndingApplication& _application;
    Ending _end;
};

struct EndingRow {
    const char* name;
    Ending end;
};

class LoginClosingTest : public ::testing::TestWithParam<EndingRow> {};

// Whichever way the panel's dialog ends, the wait returns Cancel, a later wait
// finds nothing gone wrong, and every block is given back once the panel goes.
TEST_P(LoginClosingTest, NothingIsCalledOnWhatIsGoneAndNoBlockStays) {
    const long before = VynLiveBlockCount();
    {
        EndingApplication application;
        EndingUser user(application, GetParam().end);
        VynBasicAuthenticationPanel panel;
        panel.AddLabelAndEditor("User", "", 12, 0);
        panel.AddLabelAndEditor("Password", "", 12, 1);
        VynUnicodeString name, password;
        EXPECT_EQ(panel.WaitAuthentication(name, password), 0);
        application.RunLoop(2);
        panel.WaitAuthentication(name, password);
        application.RunLoop(2);
    }
    VynCommand::RunDelayedDestructions();
    EXPECT_EQ(VynLiveBlockCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, LoginClosingTest,
    ::testing::Values(EndingRow{"Cancel", [](EndingApplication&, VynDlgWindow& w) { PressCancel(w); }},
                      EndingRow{"WindowClose",
                                [](EndingApplication&, VynDlgWindow& w) { VynUser::Close(&w); }},
                      // as the terminal front end does, turning the loop inside the display
                      EndingRow{"Escape",
                                [](EndingApplication& a, VynDlgWindow& w) {
                                    if (!VynUser::Escape(&w)) VynUser::Close(&w);
                                    a.RunLoop(1);
                                }},
                      EndingRow{"ApplicationEnds", [](EndingApplication& a, VynDlgWindow&) { a.End(); }}),
    NamedRows::RowName());

} // namespace
