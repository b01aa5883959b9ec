// The folder tree on the desktop: it opens with its selected folder in sight, and
// opened and closed by keyboard GTK stays sound.
#include <gmock/gmock.h>

#include "support/DesktopFixture.h"
#include "support/DesktopGallery.h"

namespace {

class FolderTreeDesktop : public StrictDesktopFixture {};

TEST_F(FolderTreeDesktop, TheKeysOpenAndCloseFoldersWithoutAComplaint) {
    DesktopGallery gallery;
    gallery.Folder().WriteFile("projects/alpha/deep/notes.txt");
    gallery.Folder().WriteFile("projects/beta/notes.txt");
    gallery.Start({"folder", (gallery.Folder() / "projects").string()});
    ASSERT_TRUE(gallery.WaitForWindow("Choose a folder")) << gallery.Dump() << gallery.Error();
    gallery.Keys("plus minus plus Down shift+Right Left Left");
    gallery.Keys("Return");
    EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
    EXPECT_EQ(gallery.Output(), (gallery.Folder() / "projects/alpha").string() + "\n");
    ExpectNoGtkComplaint(gallery.Error());
}

// Deep below the root, among the many folders of the system's temporary folder:
// the selected row is in the middle of the view, where a click chooses it again.
TEST_F(FolderTreeDesktop, TheSelectedFolderIsInTheMiddleOfTheView) {
    DesktopGallery gallery;
    gallery.Folder().WriteFile("projects/notes.txt");
    gallery.Start({"folder", (gallery.Folder() / "projects").string()});
    ASSERT_TRUE(gallery.WaitForWindow("Choose a folder")) << gallery.Dump() << gallery.Error();
    gallery.Click("folders");
    gallery.Click("buttonBar/ok");
    EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
    EXPECT_EQ(gallery.Output(), (gallery.Folder() / "projects").string() + "\n");
}

} // namespace
