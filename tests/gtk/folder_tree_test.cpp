// The folder tree on the desktop, opened and closed by keyboard from the row it
// opens on, and a folder found by its first letters: GTK stays sound.
#include <gmock/gmock.h>

#include "support/DesktopFixture.h"
#include "support/DesktopGallery.h"

namespace {

class FolderTreeDesktop : public StrictDesktopFixture {};

// Each key waits for the tree to show what the one before did.
TEST_F(FolderTreeDesktop, TheKeysOpenAndCloseFoldersWithoutAComplaint) {
    DesktopGallery gallery;
    gallery.Folder().WriteFile("projects/alpha/deep/notes.txt");
    gallery.Folder().WriteFile("projects/beta/notes.txt");
    gallery.Start({"folder", (gallery.Folder() / "projects").string()});
    ASSERT_TRUE(gallery.WaitForWindow("Choose a folder")) << gallery.Dump() << gallery.Error();
    const auto press = [&](const std::string& key, const std::string& rows, bool shown) {
        gallery.Keys(key);
        ASSERT_TRUE(gallery.WaitUntil([&](const std::vector<ShownWindow>& windows) {
            const ShownWidget* tree = windows.empty() ? nullptr : windows.back().Find("folders");
            return tree && (tree->text.find(rows) != std::string::npos) == shown;
        })) << key
            << "\n"
            << gallery.Dump();
    };
    press("plus", "projects\\nalpha\\nbeta", true);
    press("minus", "projects\\nalpha", false);
    press("shift+Right", "projects\\nalpha\\nbeta", true);
    press("Down shift+Right", "alpha\\ndeep", true);
    press("shift+Left", "alpha\\ndeep", false);
    press("Right", "alpha\\ndeep", true);
    press("Left", "alpha\\ndeep", false);
    press("space", "alpha\\ndeep", true);
    press("space", "alpha\\ndeep", false);
    press("ctrl+f", "alpha\\ndeep", false); // the list has no search of its own to open
    gallery.Keys("Return");
    EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
    EXPECT_EQ(gallery.Output(), (gallery.Folder() / "projects/alpha").string() + "\n");
    ExpectNoGtkComplaint(gallery.Error());
}

// Right opens a folder, then goes to its first child; Left goes back to the parent,
// then closes it, as in the terminal.
TEST_F(FolderTreeDesktop, RightAndLeftMoveBetweenAFolderAndItsChildren) {
    DesktopGallery gallery;
    gallery.Folder().WriteFile("projects/alpha/deep/notes.txt");
    const std::string projects = (gallery.Folder() / "projects").string();
    gallery.Start({"folder", projects});
    ASSERT_TRUE(gallery.WaitForWindow("Choose a folder")) << gallery.Dump() << gallery.Error();
    const auto press = [&](const std::string& key, const std::string& selected, bool deepShown) {
        gallery.Keys(key);
        ASSERT_TRUE(gallery.WaitUntil([&](const std::vector<ShownWindow>& windows) {
            const ShownWidget* tree = windows.empty() ? nullptr : windows.back().Find("folders");
            const ShownWidget* path = windows.empty() ? nullptr : windows.back().Find("path");
            return tree && path && path->title == projects + selected &&
                   (tree->text.find("alpha\\ndeep") != std::string::npos) == deepShown;
        })) << key
            << "\n"
            << gallery.Dump();
    };
    press("Right", "", false);
    press("Right", "/alpha", false);
    press("Right", "/alpha", true);
    press("Right", "/alpha/deep", true);
    press("Left", "/alpha", true);
    press("Left", "/alpha", false);
    gallery.Keys("Return");
    EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
    EXPECT_EQ(gallery.Output(), projects + "/alpha\n");
    ExpectNoGtkComplaint(gallery.Error());
}

TEST_F(FolderTreeDesktop, TheFirstLettersOfANameSelectItsFolder) {
    DesktopGallery gallery;
    for (const char* folder : {"alpha", "beta", "bravo"})
        gallery.Folder().WriteFile(std::string("projects/") + folder + "/notes.txt");
    const std::string projects = (gallery.Folder() / "projects").string();
    gallery.Start({"folder", projects});
    ASSERT_TRUE(gallery.WaitForWindow("Choose a folder")) << gallery.Dump() << gallery.Error();
    gallery.Keys("plus");
    ASSERT_TRUE(gallery.WaitUntil([](const std::vector<ShownWindow>& windows) {
        const ShownWidget* tree = windows.empty() ? nullptr : windows.back().Find("folders");
        return tree && tree->text.find("bravo") != std::string::npos;
    })) << gallery.Dump();
    gallery.Type("BR");
    ASSERT_TRUE(gallery.WaitUntil([&](const std::vector<ShownWindow>& windows) {
        const ShownWidget* path = windows.empty() ? nullptr : windows.back().Find("path");
        return path && path->title == projects + "/bravo";
    })) << gallery.Dump();
    gallery.Keys("Return");
    EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
    EXPECT_EQ(gallery.Output(), projects + "/bravo\n");
    ExpectNoGtkComplaint(gallery.Error());
}

} // namespace
