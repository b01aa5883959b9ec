#include <functional>
#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgControl.h"
#include "VynDlgFindAndReplace.h"
#include "VynDlgModal.h"
#include "VynDlgUser.h"
#include "VynRecord.h"
#include "common/EndingApplication.h"
#include "common/NamedRows.h"
#include "common/ScopedEnvironment.h"
#include "l_VynDlgFindAndReplace.h"

namespace {

constexpr std::uint64_t kFullEditor = 0x40000000 | 0x80000;
constexpr int kRepeats = 12; // the held button's repeats; the dialog ends at the third

// The application's document with an editor and the find dialog on it in the
// extended layout (an idle subscription and a search range).
struct Scene : EndingApplication {
    VynDlgEditor* editor = new VynDlgEditor(document, "editor", kFullEditor);
    VynDlgFindAndReplace* dialog = nullptr;

    Scene() {
        editor->SetText("one\r\ntwo\r\nthree", 0);
        editor->SetSelection(1, 6);
        dialog = new VynDlgFindAndReplace(editor, "findAndReplace", 0);
        dialog->Build();
    }
    template <class W> W* Find(const char* path) { return VynDlgFind<W>(dialog, path); }
};

// Answers each not-found message with OK; the third one also ends the dialog.
class EndingDriver : public VynModalDriver {
public:
    explicit EndingDriver(std::function<void()> end) : _end(std::move(end)) { VynSetModalDriver(this); }
    ~EndingDriver() override { VynSetModalDriver(nullptr); }
    int Display(VynDlgWindow&) override {
        if (++_displays == 3) _end();
        return VynDlgResultOK;
    }
    int Displays() const { return _displays; }

private:
    std::function<void()> _end;
    int _displays = 0;
};

using Row = EndingRow<Scene>;

class ClosingUnderLoadTest : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override { VynRecord::GetMain()->Reset(); }
    void TearDown() override {
        VynCommand::RunDelayedDestructions();
        VynRecord::GetMain()->Reset();
    }
    ScopedEnvironment extended{"VynDlgFindAndReplaceNew", "1"};
};

// The user holds Find next on a word that is not there: every repeat shows the
// not-found message, queues its box for delayed destruction and leaves the idle
// subscription pending. The dialog ends in the middle of that, the held button
// goes on repeating, the loop turns: nothing reaches what is gone and every block
// of the dialog is given back.
TEST_P(ClosingUnderLoadTest, NothingIsCalledOnWhatIsGoneAndNoBlockStays) {
    const long before = VynLiveBlockCount();
    {
        Scene scene;
        VynCommandWatch watch(scene.dialog);
        EndingDriver driver([&] { GetParam().end(scene); });
        VynUser::Type(scene.Find<VynDlgEditor>("pageFind/findFind"), "absent");
        VynUser::Hold(scene.Find<VynDlgPushButton>("pageFind/next"), kRepeats);
        for (int turn = 0; turn < 3 && scene.Running(); ++turn) {
            VynUser::Select(scene.editor, turn, turn + 4);
            scene.RunLoop(1);
        }
        EXPECT_GE(driver.Displays(), 3);
        EXPECT_FALSE(watch.IsAlive());
    }
    VynCommand::RunDelayedDestructions();
    EXPECT_EQ(VynLiveBlockCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ClosingUnderLoadTest,
    ::testing::Values(
        Row{"Cancel", [](Scene& s) { VynUser::Press(s.Find<VynDlgPushButton>("pageFind/cancel")); }},
        Row{"WindowClose", [](Scene& s) { VynUser::Close(s.dialog); }},
        Row{"WalkThroughEnd",
            [](Scene& s) {
                dynamic_cast<l_VynDlgFindAndReplace*>(s.dialog->GetDialogLetter())->ForCoverage(0);
            }},
        Row{"DeletedByTheApplication", [](Scene& s) { delete s.dialog; }},
        Row{"ApplicationEnds", [](Scene& s) { s.End(); }}),
    NamedRows::RowName());

// Works each not-found box as the terminal front end does: Escape (the box's
// Cancel, else its close box) or OK, with turns of the application loop inside
// the display, where delayed destructions run.
class FrontEndDriver : public VynModalDriver {
public:
    FrontEndDriver(VynApplication& application, bool escape) : _application(application), _escape(escape) {
        VynSetModalDriver(this);
    }
    ~FrontEndDriver() override { VynSetModalDriver(nullptr); }
    int Display(VynDlgWindow& window) override {
        ++_displays;
        _application.RunLoopStep();
        if (_escape && !VynUser::Escape(&window)) VynUser::Close(&window);
        _application.RunLoopStep();
        return _escape ? VynDlgResultCancel : VynDlgResultOK;
    }
    int Displays() const { return _displays; }

private:
    VynApplication& _application;
    bool _escape;
    int _displays = 0;
};

struct NotFoundRow {
    const char* name;
    int page;
    const char* findWhat;  // the page's field
    const char* next;      // its Find next
    const char* direction; // the radio checked first, if any
    bool escape;
};

class NotFoundBoxTest : public ::testing::TestWithParam<NotFoundRow> {
protected:
    void TearDown() override { VynCommand::RunDelayedDestructions(); }
    ScopedEnvironment extended{"VynDlgFindAndReplaceNew", "1"};
};

// However the box is closed, the dialog and the user's text stay, the search
// can go on, and the box is gone once the loop turns after its display.
TEST_P(NotFoundBoxTest, ClosingTheBoxKeepsTheDialogAndTheText) {
    const long before = VynLiveBlockCount();
    {
        Scene scene;
        VynCommandWatch watch(scene.dialog);
        FrontEndDriver driver(*scene.application, GetParam().escape);
        VynUser::Type(scene.editor, "edited ");
        const VynUnicodeString text = scene.editor->GetText();
        VynUser::SelectTab(scene.Find<VynDlgTabContainer>("container"), GetParam().page);
        if (GetParam().direction) VynUser::Check(scene.Find<VynDlgRadioButton>(GetParam().direction));
        VynUser::Type(scene.Find<VynDlgEditor>(GetParam().findWhat), "absent");
        for (int press = 1; press <= 2; ++press) {
            VynUser::Press(scene.Find<VynDlgPushButton>(GetParam().next));
            EXPECT_EQ(driver.Displays(), press);
            scene.RunLoop(1);
            ASSERT_TRUE(watch.IsAlive());
            EXPECT_EQ(scene.editor->GetText(), text);
        }
    }
    VynCommand::RunDelayedDestructions();
    EXPECT_EQ(VynLiveBlockCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, NotFoundBoxTest,
    ::testing::Values(
        NotFoundRow{"FindDownEscape", 0, "pageFind/findFind", "pageFind/next", nullptr, true},
        NotFoundRow{"FindUpEscape", 0, "pageFind/findFind", "pageFind/next", "pageFind/up", true},
        NotFoundRow{"ReplaceEscape", 1, "pageReplace/findReplace", "pageReplace/next", nullptr, true},
        NotFoundRow{"FindDownOK", 0, "pageFind/findFind", "pageFind/next", nullptr, false},
        NotFoundRow{"ReplaceOK", 1, "pageReplace/findReplace", "pageReplace/next", nullptr, false}),
    NamedRows::RowName());

} // namespace
