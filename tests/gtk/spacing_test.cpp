// The desktop's windows spaced as GNOME's: a notebook page's content 12 px inside
// its notebook, a window's OK and Cancel at its right, a header's rule to the end
// of its row.
#include <gtest/gtest.h>

#include "support/DesktopFixture.h"
#include "support/DesktopGallery.h"

namespace {

// Measures widgets by the positions and sizes the gallery reports for its windows, either from a
// screenshot run that ends by itself or from a running program.
class SpacingDesktop : public DesktopFixture {
protected:
    // The windows are read after the program has ended. If it drew none, an empty window is
    // returned, since front() of an empty vector is undefined.
    ShownWindow Screenshot(const std::string& name) {
        const std::filesystem::path png = gallery.Folder() / (name + ".png");
        EXPECT_EQ(gallery.RunToEnd({"screenshot", name, png.string()}), 0) << gallery.Error();
        const std::vector<ShownWindow> windows = gallery.Windows();
        return windows.empty() ? ShownWindow{} : windows.front();
    }
    DesktopGallery gallery;
};

constexpr int gnomeSpacing = 12;

TEST_F(SpacingDesktop, ANotebookPageIsPaddedInsideItsNotebook) {
    const ShownWindow window = Screenshot("find-replace");
    const ShownWidget* notebook = window.Find("container");
    const ShownWidget* page = window.Find("container/pageReplace");
    ASSERT_TRUE(notebook && page) << gallery.Dump();
    EXPECT_GE(page->x - notebook->x, gnomeSpacing);
    // Compares right edges: a notebook at 10 that is 400 wide ends at 410, so its page may end at
    // 398 at most.
    EXPECT_GE(notebook->x + notebook->width - (page->x + page->width), gnomeSpacing);
    EXPECT_GE(notebook->y + notebook->height - (page->y + page->height), gnomeSpacing);
}

// A long directory makes the window wider than its buttons.
TEST_F(SpacingDesktop, OkAndCancelStandAtTheWindowsRight) {
    // Started directly, because Screenshot takes only a dialog's name and this test needs its own
    // directories.
    gallery.Start({"path-editor", "/usr/lib:/opt/vendor/toolchains/arm-none-eabi-gcc-12.2.rel1/lib"});
    ASSERT_TRUE(gallery.WaitForWindow("Directories")) << gallery.Dump() << gallery.Error();
    const ShownWindow window = gallery.Windows().back();
    const ShownWidget* ok = window.Find("buttonBar/ok");
    const ShownWidget* cancel = window.Find("buttonBar/cancel");
    ASSERT_TRUE(ok && cancel) << gallery.Dump();
    // An exact distance, not a minimum: in a window 700 wide Cancel must end at 688.
    EXPECT_EQ(cancel->x + cancel->width, window.width - gnomeSpacing);
    EXPECT_LT(ok->x, cancel->x);
}

TEST_F(SpacingDesktop, TheOptionsHeadersRuleRunsToTheEndOfItsRow) {
    const ShownWindow window = Screenshot("options");
    const ShownWidget* header = window.Find("editorPage/HeaderFrame");
    const ShownWidget* rule = window.Find("editorPage/HeaderFrame/TitleSeparator");
    ASSERT_TRUE(header && rule) << gallery.Dump();
    EXPECT_EQ(rule->x + rule->width, header->x + header->width);
    // Equal right edges alone would also fit a short stub at the end of the row; the rule must
    // fill more than half of it.
    EXPECT_GT(rule->width, header->width / 2);
}

} // namespace
