// Focus order, mnemonics, faces and key hints of laid-out windows, on the real
// dialogs of the library.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "VynApplication.h"
#include "VynDlgButtons.h"
#include "VynDlgCalendar.h"
#include "VynDlgDirectoryConcatenation.h"
#include "VynDlgFindAndReplace.h"
#include "VynDlgInteraction.h"
#include "VynDlgLists.h"
#include "VynDlgToolsOptionsFrame.h"
#include "VynDlgUser.h"
#include "VynDlgWindow.h"

namespace {

// "name" per widget, with ":letter" when it has a mnemonic, joined by blanks.
std::string describe(const std::vector<VynDlgInteractive>& items) {
    std::string text;
    for (const VynDlgInteractive& item : items) {
        text += (text.empty() ? "" : " ") + std::string(item.widget->GetName().ConvertToChar());
        // A mnemonic of zero means the widget has none. The cast to char is enough for the plain
        // Latin letters expected in these tests.
        if (item.mnemonic) text += ":" + std::string(1, static_cast<char>(item.mnemonic));
    }
    return text;
}

class InteractionTest : public ::testing::Test {
protected:
    ~InteractionTest() override {
        // Deleted while _application, declared before it, still lives; destructions put off until
        // later are then run within the same test.
        delete _host;
        VynCommand::RunDelayedDestructions();
    }

    VynDlgFindAndReplace* OpenFindAndReplace() {
        auto* editor = new VynDlgEditor(_host, "editor", VynDlgEditorMultiLine | VynDlgEditorLineOriented);
        editor->SetText("one two", 0);
        // The dialog is made as a child of the editor it searches, not of the host.
        auto* dialog = new VynDlgFindAndReplace(editor, "findAndReplace", 0);
        dialog->SetVisibility(VynDlgShow);
        return dialog;
    }

    // The gallery's options page: two checks, a spinner and a combo with labels.
    VynDlgDialog* OpenOptions() {
        auto* dialog = new VynDlgDialog(_host, "options", 0);
        auto* frame = new VynDlgToolsOptionsFrame(dialog, "page", "I_Options", 0);
        frame->SetGridConstraints(0, 0, 1, 1, 30);
        // The widgets go into the inner options frame, not straight into the page.
        VynDlgFrame* area = frame->GetOptionsFrame();
        place(new VynDlgCheckButton(area, "lineNumbers", 0), 0, "Show line numbers");
        place(new VynDlgCheckButton(area, "wrap", 0), 1, "Wrap long lines");
        place(new VynDlgLabel(area, "tabLabel", 0), 2, "Tab width:");
        // place puts the widget in column 0 and returns it, so the second call can move it to
        // column 1, next to the label in the same row.
        place(new VynDlgSpinner(area, "tabWidth", 0), 2, nullptr)->SetGridConstraints(2, 1, 1, 1, 2);
        place(new VynDlgLabel(area, "themeLabel", 0), 3, "Theme:");
        place(new VynDlgCombo(area, "theme", 0), 3, nullptr)->SetGridConstraints(3, 1, 1, 1, 2);
        dialog->SetVisibility(VynDlgShow);
        return dialog;
    }

    static VynDialog* place(VynDialog* widget, int row, const char* title) {
        widget->SetGridConstraints(row, 0, 1, 1, 2);
        if (title) widget->SetTitle(title);
        return widget;
    }

    VynInteractiveApplication _application{"InteractionTest"};
    VynDlgDialog* _host = new VynDlgDialog(&_application, "host", 0);
};

TEST_F(InteractionTest, TabFollowsTheScreenAndEveryWidgetHasALetterOfItsOwn) {
    VynDlgFindAndReplace* dialog = OpenFindAndReplace();
    auto* tabs = VynDlgFind<VynDlgTabContainer>(dialog, "container");
    // The radio buttons are one stop for Tab, so only the checked one, "down", is in the focus
    // order. VynDlgInteractives lists both, as each can be reached by its letter.
    EXPECT_EQ(describe(VynDlgFocusOrder(*dialog, VynDlgLayout(*dialog))),
              "container findFind:f next:i matchCase:m cancel:c down:d"); // the checked radio
    EXPECT_EQ(describe(VynDlgInteractives(*dialog, VynDlgLayout(*dialog))),
              "container findFind:f next:i matchCase:m cancel:c up:u down:d");

    // Only the widgets of the chosen tab count, so the radios and findFind drop out. The layout is
    // made anew for each call, since an earlier one would describe the first page.
    ASSERT_TRUE(VynUser::SelectTab(tabs, 1));
    EXPECT_EQ(describe(VynDlgInteractives(*dialog, VynDlgLayout(*dialog))),
              "container findReplace:f next:i replaceReplace:r replaceOne:e matchCase:m replaceAll:p "
              "cancel:c");

    VynDialog* options = OpenOptions();
    // Letters are given out in screen order and no two are alike. "Tab width:" takes t, so
    // "Theme:" falls back to its next letter, h. The labels are not listed themselves; they lend
    // their letters to the spinner and the combo beside them.
    EXPECT_EQ(describe(VynDlgInteractives(*options, VynDlgLayout(*options))),
              "lineNumbers:s wrap:w tabWidth:t theme:h");
}

TEST_F(InteractionTest, TheCalendarReadsMonthYearThenOneStopForItsDaysThenItsButtons) {
    auto* calendar = new VynDlgCalendar(_host, "calendar", 0);
    calendar->SetVisibility(VynDlgShow);
    calendar->SetDate(VynTime(2024, 2, 29, 0, 0, 0));
    const VynDlgLayout layout(*calendar);
    // Of all the day buttons only the one named 33 is a stop. The month combo and the year spinner
    // are stops without a letter.
    EXPECT_EQ(describe(VynDlgFocusOrder(*calendar, layout)), "Previous:p MonthCombo YearSpinner Next:n 33");
    // A step off the day grid leads to the buttons that turn the month: back to Previous, forward
    // to Next.
    EXPECT_EQ(VynDlgGridStep(*calendar, -1), VynDlgFind<VynDialog>(calendar, "Previous"));
    EXPECT_EQ(VynDlgGridStep(*calendar, 1), VynDlgFind<VynDialog>(calendar, "Next"));

    std::string keys;
    // The hints depend on the kind of run as well as on the widgets, so the calendar is asked
    // about as a modal window. Each key is followed by a blank, which is why the expected text
    // ends with one.
    for (const VynDlgKeyHint& hint : VynDlgKeyHints(*calendar, layout, VynDlgRun::ModalOf(*calendar)))
        keys += std::string(VynUnicodeString(std::u16string_view(hint.key)).ConvertToChar()) + " ";
    EXPECT_EQ(keys, "Tab Arrows PgUp/PgDn Enter Esc Alt+letter F1 ");
}

TEST_F(InteractionTest, IconOnlyButtonsShowTheirShortHelpAndNeverTheIconName) {
    auto* editor = new VynDlgDirectoryConcatenation(_host, "paths", 0);
    editor->SetVisibility(VynDlgShow);
    const VynDlgLayout layout(*editor);
    for (const VynDlgInteractive& item : VynDlgInteractives(*editor, layout)) {
        if (item.label != item.widget) continue; // the list, named by the label above it
        const std::u16string face = VynDlgFaceText(*item.label);
        // A button with only an icon still needs some text as its face, or a front end drawing
        // text would show nothing for it.
        EXPECT_FALSE(face.empty()) << item.widget->GetName().ConvertToChar();
        // Icon names would show up here as text containing "VynDlg", so that part must not occur
        // in a face.
        EXPECT_EQ(face.find(u"VynDlg"), std::u16string::npos) << item.widget->GetName().ConvertToChar();
    }
    // One exact text as well, since the checks in the loop would accept whatever else is not
    // empty.
    EXPECT_EQ(VynDlgFaceText(*VynDlgFind<VynDialog>(editor, "UpButton")), u"Move up");
}

} // namespace
