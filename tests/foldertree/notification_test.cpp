/*
 * Checks when a folder tree sends its folder-select notification, what an application can read or
 * do inside the callback, and how the tree, its native control and the notification identify
 * themselves. The usual test builds the tree with MakeTree, presses through the fixture and
 * compares what _listener recorded with the selection. The press cases form a table, each row run
 * as its own test. Tests that need a callback before the build, or a flag during construction,
 * make their tree themselves.
 */
#include <functional>

#include "common/ExportedIdentity.h"
#include "common/NamedRows.h"
#include "support/FolderTreeFixture.h"

namespace {

using NamedRows::PrintTo;
using Names = std::vector<std::string>;

class NotificationTest : public FolderTreeTest {
protected:
    // After the build the shown rows are the Desktop at 0, alpha at 1 and beta at 2. alpha/one
    // adds a row only once alpha is opened, so the row numbers used below hold while alpha is
    // closed.
    NotificationTest() { MakeFolders({"alpha/one/", "beta/"}); }
};

class PressTest;

struct PressRow {
    const char* name;
    std::function<int(PressTest&)> press;
    int notifications;
    const char* selected; // after the press
};

class PressTest : public NotificationTest, public ::testing::WithParamInterface<PressRow> {
public:
    int Press() { return GetParam().press(*this); }
    // The wrappers make the fixture's protected presses callable from the table's lambdas, which
    // stand outside the class. The call must be qualified, since the plain name would call the
    // wrapper itself without end.
    int PressItem(const std::string& item, VynDlgMouseButton button = VynDlgMouseButton::Left) {
        return FolderTreeTest::PressItem(item, button);
    }
    int PressButton(const std::string& item, VynDlgMouseButton button = VynDlgMouseButton::Left) {
        return FolderTreeTest::PressButton(item, button);
    }
    int PressKey(unsigned key) { return VynUser::PressTreeKey(Tree(), key); }
};

// The callback reads the directory: the tree has processed the press before it.
TEST_P(PressTest, LeftPressesAndKeysNotifyOnceAfterTheTreeProcessedThemTheRightButtonNever) {
    MakeTree();
    // A right press is delivered too and returns 1, so the zero count in its rows means that the
    // tree kept quiet, not that the press missed.
    ASSERT_EQ(Press(), 1);
    const PressRow& row = GetParam();
    EXPECT_EQ(_listener.Count(), row.notifications);
    EXPECT_EQ(Selected(), row.selected);
    // A right press records nothing, and back() on an empty vector is undefined, so the directory
    // is read only where a notification is expected.
    if (row.notifications) {
        EXPECT_EQ(_listener.Directories().back(), Path(row.selected));
    }
}

// The tree starts with the Desktop selected, so an expected "" means that the press left the
// selection there. Down goes from row 0 to alpha at row 1; Up has no row above to go to and still
// notifies.
INSTANTIATE_TEST_SUITE_P(
    Presses, PressTest,
    ::testing::Values(PressRow{"LeftOnAnItem", [](PressTest& t) { return t.PressItem("beta"); }, 1, "beta"},
                      PressRow{"LeftOnAButton", [](PressTest& t) { return t.PressButton("alpha"); }, 1, ""},
                      PressRow{"LeftOnTheSelectedItem", [](PressTest& t) { return t.PressItem(""); }, 1, ""},
                      PressRow{"RightOnAnItem",
                               [](PressTest& t) { return t.PressItem("beta", VynDlgMouseButton::Right); }, 0,
                               ""},
                      PressRow{"RightOnAButton",
                               [](PressTest& t) { return t.PressButton("alpha", VynDlgMouseButton::Right); },
                               0, ""},
                      PressRow{"KeyDown", [](PressTest& t) { return t.PressKey(VK_DOWN); }, 1, "alpha"},
                      PressRow{"KeyThatMovesNothing", [](PressTest& t) { return t.PressKey(VK_UP); }, 1, ""},
                      PressRow{"KeyOfNoMeaning", [](PressTest& t) { return t.PressKey('A'); }, 1, ""}),
    NamedRows::RowName());

TEST_F(NotificationTest, TheRightButtonNeitherRefreshesNorOpens) {
    MakeTree();
    PressButton("alpha", VynDlgMouseButton::Right);
    // alpha/one exists on disk, so an empty list shows that the press did not fill alpha.
    EXPECT_EQ(ChildNames("alpha"), Names{});
    EXPECT_FALSE(IsOpen("alpha"));
}

TEST_F(NotificationTest, EveryPressNotifiesWhetherOrNotTheSelectionChanged) {
    MakeTree();
    PressItem("beta");
    PressItem("beta");
    VynUser::PressTreeKey(Tree(), VK_DOWN); // beta is the last row
    EXPECT_EQ(_listener.Directories(), (Names{Path("beta"), Path("beta"), Path("beta")}));
}

TEST_F(NotificationTest, PressesOnRowsThatAreNotShownOrOnAHiddenTreeDoNothing) {
    MakeTree();
    // Three rows are shown, 0 to 2, so 3 is the first past the end.
    EXPECT_EQ(VynUser::PressTreeItem(Tree(), 3), 0);
    EXPECT_EQ(VynUser::PressTreeItem(Tree(), -1), 0);
    Tree()->SetVisibility(VynDlgHide);
    EXPECT_EQ(VynUser::PressTreeItem(Tree(), 0), 0);
    EXPECT_EQ(VynUser::PressTreeKey(Tree(), VK_DOWN), 0);
    EXPECT_EQ(_listener.Count(), 0);
}

TEST_F(NotificationTest, EveryTreeSendsTheOneSharedNotification) {
    MakeTree();
    auto* other = new VynDlgFolderTree(_host, "others", 0);
    VynNotification* shared = Tree()->GetFolderSelectNotification();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(other->GetFolderSelectNotification(), shared);
    EXPECT_STREQ(shared->IsA(), "VynDlgFolderSelectNotification");
    EXPECT_TRUE(shared->IsAKindOf("VynNotification"));
}

// An application may end the dialog from its callback; the tree is then gone when
// the press returns.
class Closer : public VynCommand {
public:
    // Holds a reference to the fixture's pointer: clearing it in Close makes the fixture's later
    // delete act on null instead of deleting the dialog twice.
    explicit Closer(VynDlgDialog*& host) : VynCommand(nullptr, "closer"), _host(host) {}
    void Close(VynCommand*, VynNotification*, void*) {
        delete _host;
        _host = nullptr;
    }

private:
    VynDlgDialog*& _host;
};

TEST_F(NotificationTest, ACallbackThatDeletesTheDialogEndsThePressSafely) {
    MakeTree();
    Closer closer(_host);
    closer.AddAnalyseNotificationCB(Tree(), Tree()->GetFolderSelectNotification(), &Closer::Close, nullptr);
    VynDlgFolderTree* tree = Tree();
    EXPECT_EQ(VynUser::PressTreeItem(tree, 1), 1);
    EXPECT_EQ(_host, nullptr);
}

TEST_F(NotificationTest, TheBuildPlacesTheNativeTreeAndAdvisesTheBuiltNotification) {
    // MakeTree would show the host before this test could subscribe, so the tree is made here and
    // the counter attached before SetVisibility builds it.
    auto* tree = new VynDlgFolderTree(_host, "folders", 0);
    int advised = 0;
    struct Counter : VynCommand {
        int* count;
        explicit Counter(int* c) : VynCommand(nullptr, "counter"), count(c) {}
        void Count(VynCommand*, VynNotification*, void*) { ++*count; }
    } counter(&advised);
    counter.AddAnalyseNotificationCB(tree, l_VynDlgStatic::Static().GetBuiltNotification(), &Counter::Count,
                                     nullptr);
    _host->SetVisibility(VynDlgShow);
    EXPECT_EQ(advised, 1);

    // Control() cannot be used here, because only MakeTree sets the fixture's own tree pointer.
    l_VynDialog* letter = tree->GetLetterObject();
    auto* control = dynamic_cast<CTreeCtrl*>(letter->GetCWnd());
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->IsKindOf(RUNTIME_CLASS(CTreeCtrl)));
    EXPECT_STREQ(control->GetRuntimeClass()->m_lpszClassName, "l_VynDlgMfcFolderTree");
    EXPECT_STREQ(control->GetWindowClassName(), "l_VynDlgMfcFolderTree");
    EXPECT_EQ(control->GetStyle(), 0x50810037u);
    const CRect rect = control->GetWindowRect();
    EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<int>{1, 1, 181, 301}));
    EXPECT_GT(control->GetDlgCtrlID(), 0u);
    EXPECT_GE(control->GetPaintCounts().updates, 1);
    EXPECT_EQ(letter->IsAKindOf(48ul), 1);
    EXPECT_EQ(letter->IsAKindOf(47ul), 0);
}

TEST_F(NotificationTest, TheEnvelopeHasItsIdentityAndKeepsItsLetterUnderTheStubFlag) {
    // The flag is not local to this test, so it is raised for the constructor alone and put back
    // at once.
    VynDlgBouchon = 1;
    auto* tree = new VynDlgFolderTree(_host, "folders", 0);
    VynDlgBouchon = 0;
    EXPECT_NE(tree->GetLetterObject(), nullptr);
    ExpectExportedIdentity<VynDlgFolderTree, VynDlgControl>(*tree, "VynDlgFolderTree", "VynNull",
                                                            "VynDlgDialog");
    ExpectExportedIdentity<VynDlgFolderSelectNotification, VynNotification>(
        VynDlgFolderSelectNotification(), "VynDlgFolderSelectNotification", "VynNull", "VynCommand");
    // The pointer has to be read before the reset, after which the tree returns null and the
    // letter could no longer be reached for its delete.
    l_VynDialog* letter = tree->GetLetterObject();
    tree->ResetLetterObject(); // forgotten, and then disposed of here as the toolkit does
    EXPECT_EQ(tree->GetLetterObject(), nullptr);
    EXPECT_EQ(tree->GetFolderSelectNotification(), nullptr);
    delete letter;
}

} // namespace
