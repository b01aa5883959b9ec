// Every dialog of the gallery in real desktop windows: what only a real window can
// get wrong (the input reaching the widgets, the windows' geometry, what they
// show), the dialogs' behaviour being tested below the front end.
#include <csignal>

#include <gmock/gmock.h>

#include "common/NamedRows.h"
#include "common/PseudoTranslation.h"
#include "support/DesktopGallery.h"

namespace {

using NamedRows::PrintTo;

// Skipping in SetUp keeps the test's body from running at all. GoogleTest builds a new fixture for
// each test, so no test sees the gallery of another.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef VYNDLG_DESKTOP
        GTEST_SKIP() << "the desktop front end is not built (GTK 4 was not found)";
#endif
    }
    DesktopGallery gallery;
};

// The path up to its last slash: "global/ButtonsFrame/AddButton" gives "global/ButtonsFrame". A
// path without a slash gives the empty string, which makes all top-level widgets siblings.
std::string parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The comparisons are strict, so widgets that only touch do not overlap: one at x 0 with width 10
// and one at x 10 are apart, since 10 < 10 is false.
bool overlap(const ShownWidget& a, const ShownWidget& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// What a person sees is what the toolkit says: every widget mapped, inside its
// window, none covering a sibling, and texts as the resources word them.
void expectSound(const ShownWindow& window) {
    // With no widgets the loop would check nothing and pass, hence the assertion. It returns from
    // this function only; the calling test goes on.
    ASSERT_FALSE(window.widgets.empty()) << window.title;
    for (const ShownWidget& widget : window.widgets) {
        SCOPED_TRACE(window.title + ": " + widget.path);
        EXPECT_TRUE(widget.mapped);
        // Positions count from the window's top left corner, so the far edges can be compared with
        // the window's own width and height.
        EXPECT_GE(widget.x, 0);
        EXPECT_GE(widget.y, 0);
        EXPECT_LE(widget.x + widget.width, window.width);
        EXPECT_LE(widget.y + widget.height, window.height);
        // Only for these types must the shown text equal the title; widgets of other types are not
        // compared.
        for (const char* type : {"GtkLabel", "GtkButton", "GtkCheckButton", "GtkFrame"})
            if (widget.type == type) {
                EXPECT_EQ(widget.text, widget.title);
            }
        // Both widgets lie in one vector, so comparing addresses compares their order: each pair
        // is checked once and no widget against itself. Only widgets with the same parent count,
        // because a child rightly lies on top of its parent.
        for (const ShownWidget& other : window.widgets)
            if (&other < &widget && parentOf(other.path) == parentOf(widget.path)) {
                EXPECT_FALSE(overlap(widget, other)) << "covers " << other.path;
            }
    }
}

TEST_F(DesktopTest, EveryScreenshotShowsEveryWidgetInsideItsWindowWithItsText) {
    for (const char* name :
         {"find-replace", "calendar", "folder", "path-editor", "login", "options", "open"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path png = gallery.Folder() / (std::string(name) + ".png");
        ASSERT_EQ(gallery.RunToEnd({"screenshot", name, png.string()}), 0) << gallery.Error();
        // A PNG file starts with one byte that is not text, followed by the letters PNG, so the
        // check begins at index 1.
        EXPECT_EQ(ReadFile(png).substr(1, 3), "PNG");
        if (std::string(name) == "open") continue; // GTK's own chooser: no toolkit widget in it
        const std::vector<ShownWindow> windows = gallery.Windows();
        ASSERT_EQ(windows.size(), 1u) << gallery.Dump();
        expectSound(windows.front());
    }
}

struct EscapeCase {
    const char* name;
    std::vector<std::string> arguments;
    std::function<bool(const ShownWindow&)> shown;
};

// The lambda captures by value, so it owns a copy of the title. The returned function outlives
// this call and the temporary string made from a literal.
std::function<bool(const ShownWindow&)> titled(const std::string& title) {
    return [=](const ShownWindow& window) { return window.title == title; };
}

TEST_F(DesktopTest, EscapeClosesEveryDialogAsCancel) {
    const EscapeCase cases[] = {
        {"calendar", {"calendar", "2024-02-29"}, titled("Calendar")},
        {"folder", {"folder", "/"}, titled("Choose a folder")},
        {"path-editor", {"path-editor"}, titled("Directories")},
        {"login", {"login"}, titled("Log in")},
        {"options", {"options"}, titled("Options")},
    };
    for (const EscapeCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row gets a gallery of its own, so output and windows of one dialog cannot be taken
        // for those of the next. Cancel means exit code 1 and no output.
        DesktopGallery run;
        run.Start(row.arguments);
        ASSERT_TRUE(run.WaitForWindow(row.shown)) << run.Dump() << run.Error();
        run.Keys("Escape");
        EXPECT_EQ(run.WaitExit(), 1);
        EXPECT_EQ(run.Output(), "");
    }
}

TEST_F(DesktopTest, ADayOfTheCalendarIsChosenWithTheMouse) {
    gallery.Start({"calendar", "2024-02-29"});
    ASSERT_TRUE(gallery.WaitForWindow("Calendar")) << gallery.Dump() << gallery.Error();
    // Cells count from 1: cell 1 is 28 January, cell 5 is 1 February, and cell 18 is 14 February.
    gallery.Click("DayFrame/18"); // the grid starts on Sunday 28 January
    // A path that starts with a plus names a button the front end adds, as opposed to one of the
    // dialog's own, such as buttonBar/ok.
    gallery.Click("+OK");
    EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
    EXPECT_EQ(gallery.Output(), "2024-02-14\n");
}

TEST_F(DesktopTest, AFolderIsOpenedAndChosenInTheTree) {
    gallery.Folder().WriteFile("projects/alpha/notes.txt");
    gallery.Folder().WriteFile("projects/beta/notes.txt");
    gallery.Start({"folder", (gallery.Folder() / "projects").string()});
    ASSERT_TRUE(gallery.WaitForWindow("Choose a folder")) << gallery.Dump() << gallery.Error();
    // Waits until the tree's text holds `rows`. The dump separates rows with a backslash and an n,
    // two characters, so a match across several names also proves that they stand directly below
    // one another.
    const auto treeShows = [&](const std::string& rows) {
        return gallery.WaitUntil([&](const std::vector<ShownWindow>& windows) {
            const ShownWidget* tree = windows.empty() ? nullptr : windows.back().Find("folders");
            return tree && tree->text.find(rows) != std::string::npos;
        });
    };
    ASSERT_TRUE(treeShows("projects")) << gallery.Dump();
    gallery.Keys("plus"); // opens the folder: its children are read then
    ASSERT_TRUE(treeShows("projects\\nalpha\\nbeta")) << gallery.Dump();
    // From projects, the first Down reaches alpha and the second beta. Both rows must be there
    // already, which the wait above makes sure of.
    gallery.Keys("Down Down");
    gallery.Click("buttonBar/ok");
    EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
    EXPECT_EQ(gallery.Output(), (gallery.Folder() / "projects/beta").string() + "\n");
}

TEST_F(DesktopTest, ADirectoryIsAddedWithTheChooserInThePathEditor) {
    gallery.Folder().WriteFile("extra/lib/readme");
    gallery.Start({"path-editor", "/usr/lib"});
    ASSERT_TRUE(gallery.WaitForWindow("Directories")) << gallery.Dump() << gallery.Error();
    gallery.Click("global/ButtonsFrame/AddButton");
    // The chooser is GTK's own window and holds no toolkit widgets, so it is found by its X title,
    // given as a regular expression.
    ASSERT_TRUE(gallery.WaitForXWindow("^Choose a folder$")) << gallery.Dump();
    // In GTK's chooser Ctrl+L opens the field for typing a location, so the path need not be
    // reached by clicking through folders.
    gallery.Keys("ctrl+l");
    gallery.Type((gallery.Folder() / "extra/lib").string());
    gallery.Keys("Return");
    // OK must not be clicked before the chosen folder has arrived in the list, or the program
    // would print only /usr/lib.
    ASSERT_TRUE(gallery.WaitUntil([&](const std::vector<ShownWindow>& windows) {
        const ShownWidget* list = windows.empty() ? nullptr : windows.back().Find("global/PathList");
        return list && list->text.find("extra/lib") != std::string::npos;
    })) << gallery.Dump();
    ASSERT_TRUE(gallery.WaitForWindow("Directories"));
    gallery.Click("buttonBar/ok");
    EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
    // The directories are printed in list order with a colon between them, the added one last.
    EXPECT_EQ(gallery.Output(), "/usr/lib:" + (gallery.Folder() / "extra/lib").string() + "\n");
}

TEST_F(DesktopTest, ASignalEndsTheProgramWhileGtksChooserIsOpen) {
    gallery.Start({"path-editor", "/usr/lib"});
    ASSERT_TRUE(gallery.WaitForWindow("Directories")) << gallery.Dump() << gallery.Error();
    gallery.Click("global/ButtonsFrame/AddButton");
    ASSERT_TRUE(gallery.WaitForXWindow("^Choose a folder$")) << gallery.Dump();
    gallery.Signal(SIGTERM);
    // The shell's convention for a program ended by a signal: 128 plus its number, which for
    // SIGTERM (15) is 143.
    EXPECT_EQ(gallery.WaitExit(), 128 + SIGTERM) << gallery.Error();
    EXPECT_EQ(gallery.Output(), "");
}

TEST_F(DesktopTest, TheButtonsTheFrontEndAddsAndGtksChooserAreTranslatedWithTheLibrary) {
    // The translation stays in scope to the end of the test, so both programs below are started
    // under it. It puts double brackets around each text.
    const PseudoTranslation translation;
    gallery.Start({"calendar"});
    ASSERT_TRUE(gallery.WaitForWindow([](const ShownWindow& window) {
        return window.Find("+[[OK]]") && window.Find("+[[Cancel]]");
    })) << gallery.Dump()
        << gallery.Error();
    gallery.Keys("Escape");
    EXPECT_EQ(gallery.WaitExit(), 1) << gallery.Error();
    gallery.Start({"path-editor", "/usr/lib"});
    ASSERT_TRUE(gallery.WaitForWindow("Directories")) << gallery.Dump() << gallery.Error();
    gallery.Click("global/ButtonsFrame/AddButton");
    // The brackets are escaped because the title is matched as a regular expression, where a bare
    // one would open a character class.
    EXPECT_TRUE(gallery.WaitForXWindow("^\\[\\[Choose a folder\\]\\]$")) << gallery.Dump();
}

TEST_F(DesktopTest, ALoginIsTypedAndThePasswordIsNowhereToBeRead) {
    const std::string password = "Tr0ub4dor&3";
    gallery.Start({"login"});
    ASSERT_TRUE(gallery.WaitForWindow("Log in")) << gallery.Dump() << gallery.Error();
    gallery.Type("ada");
    gallery.Keys("alt+p"); // the letter the toolkit gives the password's label
    gallery.Type(password);
    // The user field holding exactly "ada" shows that Alt+P moved the focus before the password
    // was typed; otherwise the password would have been added to the name.
    ASSERT_TRUE(gallery.WaitUntil([&](const std::vector<ShownWindow>& windows) {
        const ShownWidget* user = windows.empty() ? nullptr : windows.back().Find("VynDlgPassword");
        return user && user->text == "ada";
    })) << gallery.Dump()
        << gallery.Error();
    gallery.Keys("Return");
    EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
    // Of the password only its length is printed, 11 characters for the one typed here.
    EXPECT_EQ(gallery.Output(),
              "user: ada\nRemember me: off\nUse a secure connection: on\npassword: 11 characters\n");
    // The password must not turn up in anything the run left in the gallery's folder, subfolders
    // included.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(gallery.Folder().Path()))
        EXPECT_EQ(ReadFile(entry.path()).find(password), std::string::npos) << entry.path();
}

TEST_F(DesktopTest, AltAndALetterTogglesTheCheckOfThatLetterAsInTheTerminal) {
    gallery.Start({"options"});
    ASSERT_TRUE(gallery.WaitForWindow("Options")) << gallery.Dump() << gallery.Error();
    gallery.Keys("alt+w"); // before the click, in the order the server delivers them
    gallery.Click("buttonBar/ok");
    EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
    // Untouched, the dialog reports wrap as off, so "on" here comes from Alt+W alone, while line
    // numbers keep their value.
    EXPECT_NE(gallery.Output().find("line numbers: on\nwrap: on\n"), std::string::npos) << gallery.Output();
}

TEST_F(DesktopTest, AResizedWindowKeepsItsWidgetsInsideAndApart) {
    gallery.Start({"path-editor"});
    ASSERT_TRUE(gallery.WaitForWindow("Directories")) << gallery.Dump() << gallery.Error();
    const ShownWindow before = gallery.Windows().back();
    gallery.Resize(before.width + 200, before.height + 150);
    // The resize takes effect some time after it is asked for, so the geometry is read only once
    // the new width is reported.
    ASSERT_TRUE(gallery.WaitUntil([&](const std::vector<ShownWindow>& windows) {
        return !windows.empty() && windows.back().width == before.width + 200;
    })) << gallery.Dump();
    const ShownWindow after = gallery.Windows().back();
    expectSound(after);
    // The list must take up most of the added space: more than 150 of the 200 in width and more
    // than 100 of the 150 in height. The OK button keeps its width.
    EXPECT_GT(after.Find("global/PathList")->width, before.Find("global/PathList")->width + 150);
    EXPECT_GT(after.Find("global/PathList")->height, before.Find("global/PathList")->height + 100);
    EXPECT_EQ(after.Find("buttonBar/ok")->width, before.Find("buttonBar/ok")->width);
}

} // namespace
