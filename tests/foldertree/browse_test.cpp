/*
 * Drives the folder tree as a user would, over real folders on disk, and compares its items with
 * what the disk held when they were read. Tests prepare the folders first, then call MakeTree,
 * then press buttons, items or keys. Many rest on one rule: sub-folders are read when a folder
 * opens or when a collapsed one is clicked, so a change on disk stays unseen until then. Folders
 * are named by paths relative to the test folder, with "" for the root.
 */
#include <filesystem>

#include "VynFileSystem.h"
#include "support/FolderTreeFixture.h"

namespace {

using Names = std::vector<std::string>;

class BrowseTest : public FolderTreeTest {
protected:
    // Runs before any tree is made. "alpha" has two levels below it, "beta" holds just a file, and
    // the hidden folder is empty, which covers the cases with and without a button.
    BrowseTest() {
        MakeFolders({"alpha/one/", "alpha/two/deep/", "beta/readme.txt", ".hidden/", "notes.txt"});
    }
};

TEST_F(BrowseTest, TheDesktopIsTheOnlyRootSelectedAndOpenWithItsSubFoldersInNameOrder) {
    MakeTree();
    EXPECT_EQ(ChildNames(""), (Names{".hidden", "alpha", "beta"})) << "hidden folders shown, files not";
    EXPECT_EQ(Selected(), "");
    EXPECT_TRUE(IsOpen(""));
    // Asks the native control for the root's next sibling; a null answer proves there is no second
    // root.
    EXPECT_FALSE(
        SendMessageW(Control()->m_hWnd, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(Item(""))));
    EXPECT_EQ(Control()->ShownRows().front().text, VynUnicodeString(Path("").c_str()).View());
    EXPECT_EQ(ChildNames("alpha"), Names{}) << "sub-folders are read only when a folder opens";
    EXPECT_EQ((std::vector<int>{Info("").iImage, Info("").iSelectedImage}), (std::vector<int>{2, 2}));
    EXPECT_EQ((std::vector<int>{Info("alpha").iImage, Info("alpha").iSelectedImage}),
              (std::vector<int>{0, 1}))
        << "the shell's closed and open folder icons";
    EXPECT_EQ(Directory(), Path(""));
}

TEST_F(BrowseTest, OnlyFoldersWithSubFoldersShowAButtonAndSharedOnesTheOverlay) {
    VynShellSetShared(Path("beta").c_str(), true);
    MakeTree();
    // Cleared as soon as the tree is made, so the overlay checked below must come from what the
    // tree read while building.
    VynShellSetShared(Path("beta").c_str(), false);
    const struct {
        const char* folder;
        int children;
        UINT overlay;
    } rows[] = {{"alpha", 1, 0}, {"beta", 0, INDEXTOOVERLAYMASK(1)}, {".hidden", 0, 0}};
    for (const auto& row : rows) {
        // The count says whether a button is due, not how many items exist: "alpha" reports 1
        // before any of its children are inserted.
        EXPECT_EQ(Info(row.folder).cChildren, row.children) << row.folder;
        EXPECT_EQ(Info(row.folder).state & TVIS_OVERLAYMASK, row.overlay) << row.folder;
        const VynDlgTreeRow shown = Control()->ShownRows()[Row(row.folder)];
        EXPECT_EQ(shown.mark, row.children ? VynDlgTreeRow::Closed : VynDlgTreeRow::NoButton) << row.folder;
    }
}

TEST_F(BrowseTest, TheButtonOfANeverOpenedFolderFillsItBeforeItOpens) {
    MakeTree();
    EXPECT_EQ(PressButton("alpha"), 1);
    EXPECT_EQ(ChildNames("alpha"), (Names{"one", "two"}));
    EXPECT_TRUE(IsOpen("alpha"));
    // Its children follow it directly in name order, "one" at +1 and "two" at +2, with no rows
    // between as neither is open.
    EXPECT_EQ(Row("alpha/two"), Row("alpha") + 2);
    EXPECT_EQ(Selected(), "") << "the button does not select";
    EXPECT_EQ(ChildNames("alpha/two"), Names{}) << "only the opened folder is filled";
}

TEST_F(BrowseTest, AClickOnACollapsedFolderAddsNewSubFoldersAndDropsVanishedOnes) {
    MakeTree();
    PressButton("alpha");
    PressButton("alpha/two");
    // The collapse is needed because a click refreshes a closed folder but leaves an open one as
    // it is.
    PressButton("alpha"); // closed again; two stays open inside it
    std::filesystem::remove(_folder / "alpha/one");
    MakeFolders({"alpha/aaa/", "alpha/three/", "alpha/zz/"});

    PressItem("alpha");
    // New names are merged into place by name: "aaa" and "three" go before the surviving "two",
    // "zz" after it.
    EXPECT_EQ(ChildNames("alpha"), (Names{"aaa", "three", "two", "zz"}));
    EXPECT_EQ(Selected(), "alpha");
    EXPECT_FALSE(IsOpen("alpha")) << "a click selects without opening";
    EXPECT_TRUE(IsOpen("alpha/two")) << "a child that stays keeps its state";
    EXPECT_EQ(ChildNames("alpha/two"), Names{"deep"});
}

TEST_F(BrowseTest, AVanishedFolderWithOpenChildrenGoesWithThem) {
    MakeTree();
    PressButton("alpha");
    PressButton("alpha/two");
    PressButton("alpha");
    // This folder still contains "deep", so a plain remove would fail.
    std::filesystem::remove_all(_folder / "alpha/two");
    PressItem("alpha");
    EXPECT_EQ(ChildNames("alpha"), Names{"one"});
}

TEST_F(BrowseTest, AClickOnAnOpenFolderChangesNothingInIt) {
    MakeTree();
    PressButton("alpha");
    MakeFolders({"alpha/new/"});
    std::filesystem::remove(_folder / "alpha/one");
    PressItem("alpha");
    EXPECT_EQ(ChildNames("alpha"), (Names{"one", "two"}));
}

TEST_F(BrowseTest, AFolderThatVanishedBeforeItsClickIsDroppedAtTheNextRefresh) {
    MakeTree();
    PressButton("alpha");
    std::filesystem::remove(_folder / "alpha/one");
    // Both presses still reach the item, since the tree keeps it until its parent is refreshed.
    EXPECT_EQ(PressButton("alpha/one"), 1);
    EXPECT_EQ(PressItem("alpha/one"), 1);
    EXPECT_EQ(Selected(), "alpha/one");
    EXPECT_EQ(ChildNames("alpha"), (Names{"one", "two"}));
    // Closes "alpha", so that the click on the next line refreshes it.
    PressButton("alpha");
    PressItem("alpha");
    EXPECT_EQ(ChildNames("alpha"), Names{"two"});
}

TEST_F(BrowseTest, AFolderThatCannotBeReadShowsWithoutChildren) {
    MakeFolders({"gamma/inner/"});
    // Set before the tree is made, because the child count checked first is already read while the
    // root is filled.
    VynFileSystemInjectFault(VynFileOperationOpenDirectory, "gamma");
    MakeTree();
    EXPECT_EQ(Info("gamma").cChildren, 0);
    PressButton("gamma");
    PressItem("gamma");
    EXPECT_EQ(ChildNames("gamma"), Names{});
    EXPECT_EQ(Selected(), "gamma");
    EXPECT_EQ(Directory(), Path("gamma"));
}

TEST_F(BrowseTest, LinksToFoldersShowAsFoldersAndALinkBackToAnAncestorFillsOneLevelPerOpening) {
    // "back" leads to the root and "self" to "alpha" itself, so reading ahead through all levels
    // would not end.
    std::filesystem::create_directory_symlink(_folder.Path(), _folder / "alpha/back");
    std::filesystem::create_directory_symlink(".", _folder / "alpha/self");
    MakeTree();
    PressButton("alpha");
    EXPECT_EQ(ChildNames("alpha"), (Names{"back", "one", "self", "two"}));
    EXPECT_EQ(Info("alpha/back").cChildren, 1);
    PressButton("alpha/back");
    EXPECT_EQ(ChildNames("alpha/back"), (Names{".hidden", "alpha", "beta"}));
    EXPECT_EQ(ChildNames("alpha/back/alpha"), Names{});

    PressButton("alpha");
    PressItem("alpha"); // re-synchronising a folder that holds the cycle
    EXPECT_EQ(ChildNames("alpha"), (Names{"back", "one", "self", "two"}));

    const int items = Control()->GetItemCount();
    Tree()->SetDirectory(Path("alpha/self/self/self/one").c_str());
    EXPECT_EQ(Selected(), "alpha/self/self/self/one");
    EXPECT_EQ(Directory(), Path("alpha/self/self/self/one"));
    // "alpha" is already filled, so the path adds the contents of three "self" folders, with four
    // items in each: "back", "one", "self" and "two". That makes 12, and the empty "one" at the
    // end adds nothing.
    EXPECT_EQ(Control()->GetItemCount(), items + 3 * 4) << "one level filled per folder on the way";
}

TEST_F(BrowseTest, TheRightArrowOnTheSelectedFolderFillsAndOpensIt) {
    MakeTree();
    PressItem("alpha");
    EXPECT_EQ(VynUser::PressTreeKey(Tree(), VK_RIGHT), 1);
    EXPECT_EQ(ChildNames("alpha"), (Names{"one", "two"}));
    EXPECT_TRUE(IsOpen("alpha"));
    VynUser::PressTreeKey(Tree(), VK_DOWN);
    EXPECT_EQ(Selected(), "alpha/one");
    // On a folder without open children the left arrow moves to the parent; on the open parent the
    // second press closes it.
    VynUser::PressTreeKey(Tree(), VK_LEFT);
    EXPECT_EQ(Selected(), "alpha");
    VynUser::PressTreeKey(Tree(), VK_LEFT);
    EXPECT_FALSE(IsOpen("alpha"));
}

TEST_F(BrowseTest, ChangesRunWithRedrawOffUnderTheWaitCursor) {
    MakeTree();
    const int waits = VynNativeWaitCursorCount();
    const VynNativePaintCounts before = Control()->GetPaintCounts();
    PressButton("alpha");
    // Closes the folder again so that the later click refreshes it. Opening, refreshing and
    // walking to a path are the three changes behind the lower bounds below.
    PressButton("alpha");
    MakeFolders({"alpha/three/"});
    PressItem("alpha");
    Tree()->SetDirectory(Path("alpha/two/deep").c_str());
    const VynNativePaintCounts after = Control()->GetPaintCounts();
    EXPECT_GE(after.redrawOff - before.redrawOff, 3);
    // Every switch-off needs its switch-on, or the control would stay without repainting.
    EXPECT_EQ(after.redrawOff - before.redrawOff, after.redrawOn - before.redrawOn);
    EXPECT_TRUE(Control()->IsRedrawOn());
    EXPECT_GT(after.invalidations, before.invalidations) << "the walk to a path repaints";
    EXPECT_GE(VynNativeWaitCursorCount() - waits, 3);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

} // namespace
