// Enter on the desktop, as in GTK's own dialogs: from every widget that has no use
// of its own for it, Enter presses the window's default button.
#include <gtest/gtest.h>

#include "support/DesktopFixture.h"
#include "support/DesktopGallery.h"

namespace {

class EnterDesktop : public DesktopFixture {
protected:
    DesktopGallery gallery;
};

// No key comes before Return, so the date printed is the one the window opened on, and the focus
// must start where Enter confirms it.
TEST_F(EnterDesktop, OnTheCalendarsDayAsTheWindowOpensChoosesTheDay) {
    gallery.Start({"calendar", "2024-02-29"});
    ASSERT_TRUE(gallery.WaitForWindow("Calendar")) << gallery.Dump() << gallery.Error();
    gallery.Keys("Return");
    EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
    EXPECT_EQ(gallery.Output(), "2024-02-29\n");
}

TEST_F(EnterDesktop, OnAFolderTreeRowChoosesThatFolder) {
    gallery.Folder().WriteFile("projects/alpha/notes.txt");
    gallery.Start({"folder", (gallery.Folder() / "projects").string()});
    ASSERT_TRUE(gallery.WaitForWindow("Choose a folder")) << gallery.Dump() << gallery.Error();
    gallery.Keys("plus");
    // The children appear only after the folder is opened. Without this wait, Down could come
    // before there is a row for alpha to move to.
    ASSERT_TRUE(gallery.WaitUntil([](const std::vector<ShownWindow>& windows) {
        const ShownWidget* tree = windows.empty() ? nullptr : windows.back().Find("folders");
        return tree && tree->text.find("projects\\nalpha") != std::string::npos;
    })) << gallery.Dump();
    // One Down goes from projects to alpha; Return then confirms without any click on OK.
    gallery.Keys("Down Return");
    EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
    EXPECT_EQ(gallery.Output(), (gallery.Folder() / "projects/alpha").string() + "\n");
}

TEST_F(EnterDesktop, OnTheOptionsSpinnerTakesTheTypedNumberAndConfirms) {
    gallery.Start({"options"});
    ASSERT_TRUE(gallery.WaitForWindow("Options")) << gallery.Dump() << gallery.Error();
    const ShownWindow window = gallery.Windows().back();
    std::string spinner;
    // The spinner is looked up by the end of its path, so the test does not depend on the frames
    // around it.
    for (const ShownWidget& widget : window.widgets)
        if (widget.path.ends_with("/tabWidth")) spinner = widget.path;
    ASSERT_FALSE(spinner.empty()) << gallery.Dump();
    gallery.Click(spinner);
    // Selects the old number, so that the typed 8 replaces it and is not added to its digits.
    gallery.Keys("ctrl+a");
    gallery.Type("8");
    gallery.Keys("Return");
    EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
    // The whole output is compared: the typed width must be taken although the focus never left
    // the field, and the other options must stay as they were.
    EXPECT_EQ(gallery.Output(), "line numbers: on\nwrap: off\ntab width: 8\ntheme: Light\n");
}

} // namespace
