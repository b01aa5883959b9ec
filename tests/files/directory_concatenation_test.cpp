/*
 * Plays the user and the application on the directory editor and checks the lines, selection,
 * tooltip, path and usable buttons after each act. Adding goes through a scripted folder chooser,
 * while Up, Down and Delete work on the selected line; a change of the lines rebuilds the path. A
 * path set by the application replaces the lines but does not count as a change, which is why OK
 * stays unusable until the user edits something. The modal tests script the user's acts inside the
 * blocking display, so their expectations must be registered before the display starts.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "VynDlgUser.h"
#include "common/NamedRows.h"
#include "support/DirectoryConcatenationFixture.h"

namespace {

using NamedRows::PrintTo;

using EditorTest = DirectoryConcatenationTest;

// --- Add ---------------------------------------------------------------------

TEST_F(EditorTest, AddAppendsTheChosenFolderSelectedAndRebuildsThePath) {
    ASSERT_TRUE(Add("/usr/share/parts"));
    EXPECT_EQ(Lines(), (Texts{"/usr/share/parts"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Path(), "/usr/share/parts");
    EXPECT_EQ(Tooltip(), "/usr/share/parts");
    EXPECT_EQ(Usable(), "Add Up Down Delete OK");
    // Add is a check button, so the editor has to switch it off again after use; otherwise it
    // would stay pressed.
    EXPECT_EQ(AddButton()->GetState(), VynDlgStateOff);

    ASSERT_TRUE(Add("/home/me/parts"));
    EXPECT_EQ(Lines(), (Texts{"/usr/share/parts", "/home/me/parts"}));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Path(), "/usr/share/parts:/home/me/parts");
    // The path and the tooltip hold the same lines in the same order, but the path joins them with
    // a colon and the tooltip puts each on a row of its own.
    EXPECT_EQ(Tooltip(), "/usr/share/parts\r\n/home/me/parts");
    EXPECT_EQ(AddButton()->GetState(), VynDlgStateOff);
}

TEST_F(EditorTest, TheChooserIsAFilterlessFolderBoxOnTheEditorReleasedRightAfterUse) {
    ASSERT_TRUE(Add("/data"));
    // Guards the access to the first record below.
    ASSERT_EQ(chooser.Displays().size(), 1u);
    // This refers to a recorded display, so it is read completely before the next Add records
    // another one.
    const FolderChooserUser::Seen& seen = chooser.Displays()[0];
    EXPECT_EQ(seen.name, "FolderSelectionBox");
    EXPECT_EQ(seen.style, 0x10000200u);
    EXPECT_EQ(seen.filterCount, 0);
    EXPECT_EQ(seen.parent, editor);
    EXPECT_FALSE(chooser.AnyChooserAlive());
    // The chooser was a child of the editor while shown, so a leftover would still be found here
    // by its name.
    EXPECT_EQ(VynDlgFindWidget(editor, "FolderSelectionBox"), nullptr);

    ASSERT_TRUE(Add("/other"));
    // The second Add shows a chooser again, and that one must be gone afterwards too.
    EXPECT_EQ(chooser.Displays().size(), 2u);
    EXPECT_FALSE(chooser.AnyChooserAlive());
}

TEST_F(EditorTest, AddingAListedFolderOnlySelectsItsLine) {
    Add(Texts{"/a", "/b", "/c"});
    ASSERT_TRUE(Select(0));
    ASSERT_TRUE(Add("/b"));
    EXPECT_EQ(Lines(), (Texts{"/a", "/b", "/c"}));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(PathList()->GetSelectCount(), 1);
    EXPECT_EQ(Usable(), "Add Up Down Delete OK");
    EXPECT_EQ(AddButton()->GetState(), VynDlgStateOff);
}

TEST_F(EditorTest, AddingAListedFolderNeitherRebuildsThePathNorTouchesOK) {
    SetPath("/a:/b");
    // Setting a path selects no line and is not a change by the user, so everything but Add is
    // unusable.
    EXPECT_EQ(Usable(), "Add - - - -");
    ASSERT_TRUE(Add("/b"));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Usable(), "Add Up Down Delete -"); // the buttons follow the selection

    SetPath("/a::/b"); // cannot be split: stored as given, the lines stay
    ASSERT_TRUE(Add("/a"));
    EXPECT_EQ(Selected(), 0);
    // "/a" is still found among the old lines, so it is only selected. A rebuild would have turned
    // the stored path into "/a:/b".
    EXPECT_EQ(Path(), "/a::/b");
    EXPECT_EQ(Lines(), (Texts{"/a", "/b"}));
}

TEST_F(EditorTest, AnEditorEndedWhileItsChooserIsShownIsLeftAlone) {
    // The script runs while the editor is waiting for its chooser. It picks a folder and reports
    // OK, so the editor would go on to add a line if it did not notice that it had been deleted.
    chooser.Expect([this](VynDlgFile& dialog) {
        VynUser::ChooseDirectory(&dialog, "/late");
        delete editor; // with the chooser and the Add button
        // Cleared so that the dead pointer is not used again after the script.
        editor = nullptr;
        return VynDlgResultOK;
    });
    // The button is looked up before the press and is destroyed during it, yet the press must
    // still return normally.
    EXPECT_TRUE(VynUser::Toggle(AddButton()));
    EXPECT_FALSE(chooser.AnyChooserAlive());
    EXPECT_TRUE(host->GetChildren().empty());
}

// The ways in which pressing Add can end without a folder: two are answers by the user, the third
// is a failed allocation.
enum class NoChoice { CloseBox, LeftWithoutChoosing, ChooserCannotBeMade };

struct NoChoiceCase {
    const char* name;
    NoChoice how;
};

class NoChoiceTest : public EditorTest, public testing::WithParamInterface<NoChoiceCase> {
protected:
    // The user presses Add and gets no folder out of it.
    bool AddNothing() {
        switch (GetParam().how) {
        case NoChoice::CloseBox:
            chooser.ExpectClose();
            break;
        case NoChoice::LeftWithoutChoosing:
            chooser.ExpectNoChoice();
            break;
        case NoChoice::ChooserCannotBeMade:
            // Armed just before the press, so that the failure hits the allocation of the chooser.
            VynFailNextAllocations(1);
            break;
        }
        const bool pressed = VynUser::Toggle(AddButton()) == 1;
        // Runs in all three cases. A failure that was not used up would otherwise hit some later
        // allocation.
        VynFailNextAllocations(0);
        return pressed;
    }
};

TEST_P(NoChoiceTest, ChangesNothingReleasesTheToggleAndAddStillWorks) {
    Add(Texts{"/a", "/b"});
    ASSERT_TRUE(Select(0));
    ASSERT_TRUE(AddNothing());
    EXPECT_EQ(Lines(), (Texts{"/a", "/b"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Path(), "/a:/b");
    EXPECT_EQ(Usable(), "Add Up Down Delete OK");
    EXPECT_EQ(AddButton()->GetState(), VynDlgStateOff);
    EXPECT_FALSE(chooser.AnyChooserAlive());

    // Proves that the failed attempt left nothing behind that blocks the next one: the new line
    // goes to the end and the path is rebuilt.
    ASSERT_TRUE(Add("/c"));
    EXPECT_EQ(Lines(), (Texts{"/a", "/b", "/c"}));
    EXPECT_EQ(Path(), "/a:/b:/c");
}

INSTANTIATE_TEST_SUITE_P(Chooser, NoChoiceTest,
                         testing::Values(NoChoiceCase{"CloseBox", NoChoice::CloseBox},
                                         NoChoiceCase{"LeftWithoutChoosing", NoChoice::LeftWithoutChoosing},
                                         NoChoiceCase{"ChooserCannotBeMade", NoChoice::ChooserCannotBeMade}),
                         NamedRows::RowName());

// --- Up, Down and Delete -------------------------------------------------------

struct LineCase {
    const char* name;
    int lines;    // directories /0, /1, ... added in order
    int selected; // the line the user selects
    // Which button to press, given as a pointer to one of the fixture's const methods so that a
    // single test body can serve all three.
    bool (EditorTest::*press)() const;
    Texts order;        // the lines afterwards
    int selectedAfter;  // -1: none
    std::string usable; // afterwards
};

class LineTest : public EditorTest, public testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, ChangesTheLinesKeepsASelectionAndRebuildsThePath) {
    const LineCase& row = GetParam();
    // Each directory is named after its starting position, so the expected order shows directly
    // which line went where.
    for (int i = 0; i < row.lines; ++i)
        ASSERT_TRUE(Add("/" + std::to_string(i)));
    ASSERT_TRUE(Select(row.selected));
    // The press has to succeed even where nothing can move, since Up stays usable on the first
    // line and Down on the last.
    ASSERT_TRUE((this->*row.press)());
    EXPECT_EQ(Lines(), row.order);
    EXPECT_EQ(Selected(), row.selectedAfter);
    // The expected texts are built from the row's order. Lines are never empty, so an empty text
    // means that no separator is due yet: "/0" and "/2" give "/0:/2" for the path.
    std::string path, tooltip;
    for (const std::string& line : row.order) {
        path += (path.empty() ? "" : ":") + line;
        tooltip += (tooltip.empty() ? "" : "\r\n") + line;
    }
    EXPECT_EQ(Path(), path);
    EXPECT_EQ(Tooltip(), tooltip);
    EXPECT_EQ(Usable(), row.usable);
}

const std::string allUsable = "Add Up Down Delete OK";

// After a deletion the selection goes to the line before, or stays at 0 if the first line was
// deleted: of three lines, deleting 2 selects 1, while deleting 1 or 0 selects 0. Without any line
// left there is no selection, so Up, Down and Delete become unusable, but OK stays usable.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    testing::Values(
        LineCase{"UpOnTheFirstLine", 3, 0, &EditorTest::Up, {"/0", "/1", "/2"}, 0, allUsable},
        LineCase{"DownOnTheLastLine", 3, 2, &EditorTest::Down, {"/0", "/1", "/2"}, 2, allUsable},
        LineCase{"UpOnLineTwoOfFive", 5, 2, &EditorTest::Up, {"/0", "/2", "/1", "/3", "/4"}, 1, allUsable},
        LineCase{
            "DownOnLineTwoOfFive", 5, 2, &EditorTest::Down, {"/0", "/1", "/3", "/2", "/4"}, 3, allUsable},
        LineCase{"DeleteTheOnlyLine", 1, 0, &EditorTest::Delete, {}, -1, "Add - - - OK"},
        LineCase{"DeleteLineZeroOfThree", 3, 0, &EditorTest::Delete, {"/1", "/2"}, 0, allUsable},
        LineCase{"DeleteLineOneOfThree", 3, 1, &EditorTest::Delete, {"/0", "/2"}, 0, allUsable},
        LineCase{"DeleteLineTwoOfThree", 3, 2, &EditorTest::Delete, {"/0", "/1"}, 1, allUsable}),
    NamedRows::RowName());

TEST_F(EditorTest, UpAndDownWalkALineThroughTheList) {
    Add(Texts{"/a", "/b", "/c"});
    ASSERT_TRUE(Select(2));
    ASSERT_TRUE(Up());
    ASSERT_TRUE(Up());
    ASSERT_TRUE(Up());
    EXPECT_EQ(Lines(), (Texts{"/c", "/a", "/b"}));
    ASSERT_TRUE(Down());
    EXPECT_EQ(Lines(), (Texts{"/a", "/c", "/b"}));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Path(), "/a:/c:/b");
}

// --- The path set by the application -----------------------------------------

TEST_F(EditorTest, APathOfThreeDirectoriesIsShownAndReadBackExactly) {
    SetPath("/opt/lib:/home/me/lib:/usr/lib");
    EXPECT_EQ(Lines(), (Texts{"/opt/lib", "/home/me/lib", "/usr/lib"}));
    EXPECT_EQ(Tooltip(), "/opt/lib\r\n/home/me/lib\r\n/usr/lib");
    EXPECT_EQ(Path(), "/opt/lib:/home/me/lib:/usr/lib");
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(Usable(), "Add - - - -"); // OK waits for the first change

    ASSERT_TRUE(Select(2));
    // The first edit by the user rebuilds the path from the lines and makes OK usable.
    ASSERT_TRUE(Up());
    EXPECT_EQ(Path(), "/opt/lib:/usr/lib:/home/me/lib");
    EXPECT_EQ(Usable(), allUsable);
}

TEST_F(EditorTest, ASecondPathReplacesTheLinesAndTheirSelection) {
    SetPath("/a:/b:/c");
    ASSERT_TRUE(Select(1));
    SetPath("/x:/y");
    EXPECT_EQ(Lines(), (Texts{"/x", "/y"}));
    EXPECT_EQ(Tooltip(), "/x\r\n/y");
    EXPECT_EQ(Path(), "/x:/y");
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(Usable(), "Add - - - -");
    // No line is selected, so the button is unusable and the press has no effect.
    EXPECT_FALSE(Delete());

    SetPath("");
    EXPECT_EQ(Lines(), Texts{});
    EXPECT_EQ(Tooltip(), "");
}

TEST_F(EditorTest, APathThatCannotBeSplitIsStoredAsGivenAndTheLinesStay) {
    SetPath("/a:/b");
    // An empty part in the middle, at the start and at the end. None of them touches the lines, so
    // each round starts from the same two directories.
    for (const char* broken : {"/a::/b", ":/a", "/a:"}) {
        SCOPED_TRACE(broken);
        SetPath(broken);
        EXPECT_EQ(Path(), broken);
        EXPECT_EQ(Lines(), (Texts{"/a", "/b"}));
        EXPECT_EQ(Tooltip(), "/a\r\n/b");
    }
}

// --- The dialog's OK and Cancel --------------------------------------------------

struct AnswerCase {
    const char* name;
    // Returns how the press went, with 1 for an act that was carried out.
    std::function<int(EditorTest&)> answer; // the user's last act in the dialog
    int result;
};

class AnswerTest : public EditorTest, public testing::WithParamInterface<AnswerCase> {};

// The application shows the editor modally, the user edits the lines and answers;
// the display gives the button pressed, whatever the driver returns, and the
// application reads the edited path.
TEST_P(AnswerTest, TheDisplayGivesTheUsersAnswer) {
    SetPath("/opt/lib:/usr/lib");
    // Only registered here; the script runs inside the blocking display further down.
    driver.Expect("directories", [this](VynDlgWindow&) {
        EXPECT_TRUE(Add("/home/me/lib")); // the chooser is displayed inside this display
        EXPECT_TRUE(Up());
        EXPECT_TRUE(Select(0));
        EXPECT_TRUE(Delete());
        EXPECT_EQ(GetParam().answer(*this), 1);
        // For a whole number this always differs from the expected result, so the test fails if
        // the editor passes on the driver's value instead of the button pressed.
        return 1 - GetParam().result;
    });
    EXPECT_EQ(editor->DisplayBlocked(), GetParam().result);
    EXPECT_EQ(editor->GetVisibility(), VynDlgHide);
    EXPECT_EQ(Path(), "/home/me/lib:/usr/lib"); // what the answer means is the application's business
}

// Escape and the close box must give the same result as pressing Cancel.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerTest,
    testing::Values(
        AnswerCase{"OK", [](EditorTest& t) { return VynUser::Press(t.OKButton()); }, VynDlgResultOK},
        AnswerCase{"Cancel", [](EditorTest& t) { return VynUser::Press(t.CancelButton()); },
                   VynDlgResultCancel},
        AnswerCase{"Escape", [](EditorTest& t) { return VynUser::Escape(t.editor); }, VynDlgResultCancel},
        AnswerCase{"CloseBox", [](EditorTest& t) { return VynUser::Close(t.editor); }, VynDlgResultCancel}),
    NamedRows::RowName());

TEST_F(EditorTest, OKCanBePressedOnlyOnceTheLinesMakeAPath) {
    driver.Expect("directories", [this](VynDlgWindow&) {
        EXPECT_EQ(VynUser::Press(OKButton()), 0); // nothing changed yet
        EXPECT_TRUE(Add("/a:b"));
        EXPECT_EQ(VynUser::Press(OKButton()), 0); // the lines cannot be joined
        // The rejected directory was selected when it was added, so Delete removes exactly that
        // line.
        EXPECT_TRUE(Delete());
        EXPECT_TRUE(Add("/a"));
        EXPECT_EQ(VynUser::Press(OKButton()), 1);
        // The driver reports Cancel on purpose, while the display must still report the OK that
        // was pressed.
        return VynDlgResultCancel;
    });
    EXPECT_EQ(editor->DisplayBlocked(), VynDlgResultOK);
    EXPECT_EQ(Path(), "/a");
}

// --- Directories the path cannot hold ------------------------------------------

TEST_F(EditorTest, ARejectedDirectoryStaysListedUntilTheUserRemovesIt) {
    Add(Texts{"/a", "/b"});
    ASSERT_TRUE(Add("/odd:name"));
    EXPECT_EQ(Lines(), (Texts{"/a", "/b", "/odd:name"}));
    EXPECT_EQ(Tooltip(), "ERROR IN CONCATENATION");
    // One bad line empties the whole path; the valid directories are not kept as a partial path.
    EXPECT_EQ(Path(), "");
    EXPECT_EQ(Usable(), "Add Up Down Delete -");

    ASSERT_TRUE(Up()); // still rejected, wherever it stands
    EXPECT_EQ(Lines(), (Texts{"/a", "/odd:name", "/b"}));
    EXPECT_EQ(Path(), "");
    EXPECT_EQ(Usable(), "Add Up Down Delete -");

    ASSERT_TRUE(Delete());
    EXPECT_EQ(Lines(), (Texts{"/a", "/b"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Tooltip(), "/a\r\n/b");
    EXPECT_EQ(Path(), "/a:/b");
    EXPECT_EQ(Usable(), allUsable);
}

TEST_F(EditorTest, DeletingTheOnlyRejectedDirectoryMakesOKUsableAgain) {
    ASSERT_TRUE(Add("a:b"));
    EXPECT_EQ(Usable(), "Add Up Down Delete -");
    ASSERT_TRUE(Delete());
    EXPECT_EQ(Tooltip(), "");
    EXPECT_EQ(Path(), "");
    // An empty list can be joined, so OK is usable here, unlike in a fresh editor where nothing
    // has changed yet.
    EXPECT_EQ(Usable(), "Add - - - OK");
}

// --- Button states ----------------------------------------------------------

struct StateCase {
    const char* name;
    // Returns nothing because the fatal assertions inside need a void function. A failed one
    // leaves only this function, and the test still goes on to compare the buttons.
    std::function<void(EditorTest&)> act;
    std::string usable;
};

class ButtonStateTest : public EditorTest, public testing::WithParamInterface<StateCase> {};

TEST_P(ButtonStateTest, FollowTheTable) {
    GetParam().act(*this);
    EXPECT_EQ(Usable(), GetParam().usable);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, ButtonStateTest,
    testing::Values(StateCase{"AfterConstruction", [](EditorTest&) {}, "Add - - - -"},
                    StateCase{"ALineSelected",
                              [](EditorTest& t) {
                                  t.SetPath("/a:/b");
                                  // Selecting a line is not a change, so it enables the line
                                  // buttons but not OK.
                                  ASSERT_TRUE(t.Select(1));
                              },
                              "Add Up Down Delete -"},
                    StateCase{"NoLineSelectedOnANotification",
                              [](EditorTest& t) {
                                  t.SetPath("/a:/b");
                                  ASSERT_TRUE(t.Select(1));
                                  // The cast makes the null argument an int pointer, so that the
                                  // matching overload is chosen. Passing no entries leaves nothing
                                  // selected, and the line buttons must follow.
                                  t.PathList()->SetSelect(static_cast<int*>(nullptr), 0, 1);
                              },
                              "Add - - - -"},
                    StateCase{"AfterTheLastLineWasDeleted",
                              [](EditorTest& t) {
                                  ASSERT_TRUE(t.Add("/a"));
                                  ASSERT_TRUE(t.Delete());
                              },
                              "Add - - - OK"},
                    StateCase{"RefreshSucceeded", [](EditorTest& t) { ASSERT_TRUE(t.Add("/a")); },
                              "Add Up Down Delete OK"},
                    StateCase{"RefreshFailedWithLines", [](EditorTest& t) { ASSERT_TRUE(t.Add("/a:b")); },
                              "Add Up Down Delete -"},
                    StateCase{"PathSetOnAFreshEditor", [](EditorTest& t) { t.SetPath("/a:/b"); },
                              "Add - - - -"},
                    StateCase{"PathSetAfterAChangeKeepsOK",
                              [](EditorTest& t) {
                                  ASSERT_TRUE(t.Add("/a"));
                                  // The new path drops the selection, but OK keeps the state that
                                  // the earlier change gave it.
                                  t.SetPath("/x:/y");
                              },
                              "Add - - - OK"},
                    StateCase{"ListedFolderFoundSelectsWithoutNotification",
                              [](EditorTest& t) {
                                  t.SetPath("/a:/b");
                                  // The folder is already listed, so the line buttons become
                                  // usable through the selection alone and OK stays as it was.
                                  ASSERT_TRUE(t.Add("/a"));
                              },
                              "Add Up Down Delete -"},
                    StateCase{"ChooserClosed",
                              [](EditorTest& t) {
                                  t.chooser.ExpectClose();
                                  ASSERT_TRUE(VynUser::Toggle(t.AddButton()));
                              },
                              "Add - - - -"}),
    NamedRows::RowName());

} // namespace
