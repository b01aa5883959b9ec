// The folder tree on the desktop, opened and closed by keyboard from the row it
// opens on, and a folder found by its first letters: GTK stays sound.
#include <functional>

#include <gmock/gmock.h>

#include "support/DesktopFixture.h"
#include "support/DesktopGallery.h"

namespace {

class FolderTreeDesktop : public StrictDesktopFixture {
protected:
    // The tree opened on "projects" of the test's folder, with these files in it.
    void Open(std::initializer_list<const char*> files) {
        for (const char* file : files)
            gallery.Folder().WriteFile(std::string("projects/") + file);
        gallery.Start({"folder", projects});
        ASSERT_TRUE(gallery.WaitForWindow("Choose a folder")) << gallery.Dump() << gallery.Error();
    }
    // Presses `key`, then waits for the tree's rows and its path line to be as
    // `shown` wants them.
    void Press(const std::string& key,
               const std::function<bool(const std::string& rows, const std::string& path)>& shown) {
        gallery.Keys(key);
        ASSERT_TRUE(gallery.WaitUntil([&](const std::vector<ShownWindow>& windows) {
            const ShownWidget* tree = windows.empty() ? nullptr : windows.back().Find("folders");
            const ShownWidget* path = windows.empty() ? nullptr : windows.back().Find("path");
            return tree && path && shown(tree->text, path->title);
        })) << key
            << "\n"
            << gallery.Dump();
    }
    // Enter picks the selected folder, which the program prints.
    void ExpectPicked(const std::string& folder) {
        gallery.Keys("Return");
        EXPECT_EQ(gallery.WaitExit(), 0) << gallery.Error();
        EXPECT_EQ(gallery.Output(), projects + folder + "\n");
        ExpectNoGtkComplaint(gallery.Error());
    }

    DesktopGallery gallery;
    const std::string projects = (gallery.Folder() / "projects").string();
};

// Whether the tree's rows show `rows` (rows of the dump, "\\n" apart), or not.
std::function<bool(const std::string&, const std::string&)> rowsShown(const std::string& rows, bool shown) {
    return [=](const std::string& tree, const std::string&) {
        return (tree.find(rows) != std::string::npos) == shown;
    };
}

// Each key waits for the tree to show what the one before did.
TEST_F(FolderTreeDesktop, TheKeysOpenAndCloseFoldersWithoutAComplaint) {
    Open({"alpha/deep/notes.txt", "beta/notes.txt"});
    Press("plus", rowsShown("projects\\nalpha\\nbeta", true));
    Press("minus", rowsShown("projects\\nalpha", false));
    Press("shift+Right", rowsShown("projects\\nalpha\\nbeta", true));
    Press("Down shift+Right", rowsShown("alpha\\ndeep", true));
    Press("shift+Left", rowsShown("alpha\\ndeep", false));
    Press("Right", rowsShown("alpha\\ndeep", true));
    Press("Left", rowsShown("alpha\\ndeep", false));
    Press("space", rowsShown("alpha\\ndeep", true));
    Press("space", rowsShown("alpha\\ndeep", false));
    Press("ctrl+f", rowsShown("alpha\\ndeep", false)); // the list has no search of its own to open
    ExpectPicked("/alpha");
}

// Right opens a folder, then goes to its first child; Left goes back to the parent,
// then closes it, as in the terminal.
TEST_F(FolderTreeDesktop, RightAndLeftMoveBetweenAFolderAndItsChildren) {
    Open({"alpha/deep/notes.txt"});
    const auto at = [&](const std::string& selected, bool deepShown) {
        return [this, selected, deepShown](const std::string& rows, const std::string& path) {
            return path == projects + selected && rowsShown("alpha\\ndeep", deepShown)(rows, path);
        };
    };
    Press("Right", at("", false));
    Press("Right", at("/alpha", false));
    Press("Right", at("/alpha", true));
    Press("Right", at("/alpha/deep", true));
    Press("Left", at("/alpha", true));
    Press("Left", at("/alpha", false));
    ExpectPicked("/alpha");
}

TEST_F(FolderTreeDesktop, TheFirstLettersOfANameSelectItsFolder) {
    Open({"alpha/notes.txt", "beta/notes.txt", "bravo/notes.txt"});
    Press("plus", rowsShown("bravo", true));
    Press("B r", [&](const std::string&, const std::string& path) { return path == projects + "/bravo"; });
    ExpectPicked("/bravo");
}

} // namespace
