#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "VynFileSystem.h"
#include "common/NamedRows.h"
#include "support/FolderTreeFixture.h"

namespace {

using NamedRows::PrintTo;
using Names = std::vector<std::string>;

class SelectPathTest : public FolderTreeTest {
protected:
    // d is there so that an empty child list for a/b/c means that c was not filled, not that it
    // holds no folders.
    SelectPathTest() { MakeFolders({"a/b/c/d/", "a/b/file.txt", "a/side/", "e/"}); }
};

TEST_F(SelectPathTest, AFolderPathOpensTheWayDownAndSelectsTheFolder) {
    MakeTree();
    Tree()->SetDirectory(Path("a/b/c").c_str());
    EXPECT_EQ(Selected(), "a/b/c");
    EXPECT_TRUE(IsOpen("a"));
    EXPECT_TRUE(IsOpen("a/b"));
    EXPECT_FALSE(IsOpen("a/b/c"));
    EXPECT_EQ(ChildNames("a/b/c"), Names{}) << "the selected folder itself is not filled";
    EXPECT_EQ(Directory(), Path("a/b/c"));
}

TEST_F(SelectPathTest, AFilePathSelectsTheFolderThatHoldsIt) {
    MakeTree();
    Tree()->SetDirectory(Path("a/b/file.txt").c_str());
    EXPECT_EQ(Selected(), "a/b");
    EXPECT_EQ(Directory(), Path("a/b"));
}

struct MissingRow {
    const char* name;
    const char* path;
    // No separator is put in between: with a Desktop of /tmp/t, "x/a" gives /tmp/tx/a, which
    // begins with the Desktop's text but lies outside it.
    bool afterDesktop; // the path follows the Desktop's own
};

class MissingFolderTest : public SelectPathTest, public ::testing::WithParamInterface<MissingRow> {};

// Nothing stays selected that was not asked for: GetDirectory then reports no
// folder rather than the one selected before.
TEST_P(MissingFolderTest, APathThatNamesNoFolderLeavesNothingSelected) {
    MakeTree();
    // Gives the refused path an earlier selection to clear.
    PressItem("e");
    const MissingRow& row = GetParam();
    Tree()->SetDirectory((row.afterDesktop ? Path("") + row.path : std::string(row.path)).c_str());
    EXPECT_EQ(Selected(), "<none>");
    EXPECT_EQ(Directory(), "<unchanged>");
    EXPECT_EQ(ChildNames("a"), Names{}) << "nothing was opened";
    EXPECT_FALSE(IsOpen("a"));
}

// ParentStep leads to the existing a/b on disk and is expected to be refused all the same.
INSTANTIATE_TEST_SUITE_P(Paths, MissingFolderTest,
                         ::testing::Values(MissingRow{"Missing", "/a/b/missing", true},
                                           MissingRow{"ParentStep", "/a/../a/b", true},
                                           MissingRow{"DesktopNameWithMore", "x/a", true},
                                           MissingRow{"OutsideTheDesktop", "/proc/1", false}),
                         NamedRows::RowName());

TEST_F(SelectPathTest, AFolderThatCannotBeReadOnTheWayLeavesNothingSelected) {
    MakeTree();
    PressItem("e");
    // The fault lies midway: a can be opened, then b fails with c still to be reached. The
    // fixture's destructor clears it.
    VynFileSystemInjectFault(VynFileOperationOpenDirectory, "b");
    Tree()->SetDirectory(Path("a/b/c").c_str());
    EXPECT_EQ(Selected(), "<none>") << "not a/b, which was not asked for";
    EXPECT_EQ(Directory(), "<unchanged>");
}

struct LateRow {
    const char* name;
    const char* openedFirst; // selected before the folder is made
    const char* made;        // made after its parent was filled
    const char* asked;
};

class LateFolderTest : public SelectPathTest, public ::testing::WithParamInterface<LateRow> {};

// A folder made after its parent was filled is found: the parent is
// re-synchronised once when the folder is not among its children.
TEST_P(LateFolderTest, AFolderMadeAfterItsParentWasFilledIsSelected) {
    const LateRow& row = GetParam();
    MakeTree();
    Tree()->SetDirectory(Path(row.openedFirst).c_str());
    std::filesystem::create_directories(_folder / row.made);
    Tree()->SetDirectory(Path(row.asked).c_str());
    EXPECT_EQ(Selected(), row.asked);
    EXPECT_EQ(Directory(), Path(row.asked));
    // For a/b/c2 the rows are the Desktop 0, a 1, b 2, c 3 and c2 4, so the test compares 4 with
    // 3.
    EXPECT_GT(Row(row.asked), Row(row.openedFirst)) << "in name order, the folder first selected kept";
}

INSTANTIATE_TEST_SUITE_P(Folders, LateFolderTest,
                         ::testing::Values(LateRow{"BelowTheDesktop", "e", "f/", "f"},
                                           LateRow{"BelowAnOpenFolder", "a/b/c", "a/b/c2/", "a/b/c2"},
                                           LateRow{"TwoLevelsMadeLate", "a/b/c", "a/b/c2/deeper/",
                                                   "a/b/c2/deeper"}),
                         NamedRows::RowName());

TEST_F(SelectPathTest, ADirectorySetBeforeTheBuildIsSelectedByIt) {
    MakeTree(Path("a/b").c_str());
    EXPECT_EQ(Selected(), "a/b");
    EXPECT_EQ(Directory(), Path("a/b"));
}

TEST_F(SelectPathTest, AnEmptyDirectorySetBeforeTheBuildLeavesTheDesktopSelected) {
    // Not the same as MakeTree(): an empty text is still passed to SetDirectory, whereas a null
    // pointer skips the call.
    MakeTree("");
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(Directory(), Path(""));
}

TEST_F(SelectPathTest, WithNothingSelectedTheDirectoryIsLeftUnchanged) {
    MakeTree();
    SendMessageW(Control()->m_hWnd, TVM_SELECTITEM, TVGN_CARET, 0);
    EXPECT_EQ(Directory(), "<unchanged>");
}

TEST_F(SelectPathTest, WithoutALetterNothingHappens) {
    // Without a parent dialog the tree has no letter, and being a local it is destroyed here
    // rather than with a host.
    VynDlgFolderTree orphan(nullptr, "orphan", 0);
    orphan.SetDirectory(Path("a").c_str());
    VynUnicodeString directory("<unchanged>");
    orphan.GetDirectory(directory);
    EXPECT_EQ(directory, "<unchanged>");
    EXPECT_EQ(orphan.GetFolderSelectNotification(), nullptr);
    EXPECT_EQ(orphan.GetLetterObject(), nullptr);
}

// Folders named by 250 characters, made one in the other through their handles
// until the deepest one's path is longer than the platform's longest.
class DeepFolders {
public:
    // Each folder is made and opened by its one name, relative to its parent's handle, so the long
    // path is never passed. With a root of 20 characters the lengths run 20, 271, 522 and so on,
    // and a folder is added below each one under MAX_PATH. _folders keeps the parents; the deepest
    // folder's own handle is closed at once. A failure leaves -1, which ends the loop.
    DeepFolders(const std::filesystem::path& root, const std::string& name) : _name(name) {
        int folder = open(root.c_str(), O_DIRECTORY | O_RDONLY);
        for (std::size_t length = root.string().size(); folder >= 0 && length < MAX_PATH;
             length += name.size() + 1) {
            _folders.push_back(folder);
            folder =
                mkdirat(folder, name.c_str(), 0700) == 0 ? openat(folder, name.c_str(), O_DIRECTORY) : -1;
        }
        EXPECT_GE(folder, 0) << "could not make the deep folders";
        if (folder >= 0) close(folder);
    }
    ~DeepFolders() {
        // Deepest first, because a folder can be removed only when empty. Each handle is the
        // parent from which _name is removed, so it is closed after that.
        for (auto folder = _folders.rbegin(); folder != _folders.rend(); ++folder) {
            unlinkat(*folder, _name.c_str(), AT_REMOVEDIR);
            close(*folder);
        }
    }
    // A copy would close the same handles twice.
    DeepFolders(const DeepFolders&) = delete;
    DeepFolders& operator=(const DeepFolders&) = delete;

private:
    std::string _name;
    std::vector<int> _folders;
};

TEST_F(SelectPathTest, APathLongerThanThePlatformsLongestIsNoPathNeverACutOne) {
    const std::string name(250, 'n');
    const DeepFolders deep(_folder.Path(), name);
    MakeTree();
    std::string relative = name;
    // Stops when one more name would no longer fit: relative is then the longest path below
    // MAX_PATH, and one name more leads to the folder that DeepFolders made last. Each press opens
    // a level, so that the next one has a row to press.
    while (Path(relative).size() + name.size() + 1 < static_cast<std::size_t>(MAX_PATH)) {
        ASSERT_EQ(PressButton(relative), 1);
        relative += "/" + name;
    }
    PressItem(relative);
    EXPECT_EQ(Directory(), Path(relative)) << "the longest path that fits";
    PressButton(relative);
    const std::string tooLong = relative + "/" + name;
    ASSERT_EQ(PressItem(tooLong), 1);
    EXPECT_EQ(Selected(), tooLong);
    EXPECT_EQ(Directory(), "<unchanged>");
    EXPECT_EQ(_listener.Directories().back(), "<unchanged>");
    Tree()->SetDirectory(Path(tooLong).c_str());
    EXPECT_EQ(Selected(), "<none>") << "a path the platform cannot take names no folder";
}

} // namespace
