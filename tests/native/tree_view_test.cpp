/*
 * Checks a tree view mostly through window messages, as a program would use it, and through direct
 * calls for hit tests, presses, keys and counts. The fixture creates a new window for each test,
 * and its helpers wrap the messages: Insert builds the tree, Next walks it, Text and State read
 * single items. A test builds a small tree, acts on it and reads it back. Item handles are kept
 * after their items are deleted, to see that the control refuses them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VynNativeTree.h"

namespace {

using Texts = std::vector<std::string>;

// A tree-view window with buttons (the root's too) and helpers that read it.
class TreeViewTest : public ::testing::Test {
protected:
    TreeViewTest() {
        _tree.Create(WS_CHILD | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 200, 160), nullptr, 7);
    }

    LRESULT Send(UINT message, WPARAM wParam, const void* lParam) {
        return SendMessageW(_tree.m_hWnd, message, wParam, reinterpret_cast<LPARAM>(lParam));
    }
    // Gives the new item's handle, or null when the control refuses the place. `children` is the
    // child count the item claims, whatever is really inserted below it.
    HTREEITEM Insert(HTREEITEM parent, HTREEITEM after, const wchar_t* text, int children = 0) {
        TVINSERTSTRUCTW insert;
        insert.hParent = parent;
        insert.hInsertAfter = after;
        insert.item.mask = TVIF_TEXT | TVIF_CHILDREN;
        insert.item.pszText = const_cast<LPWSTR>(text);
        insert.item.cChildren = children;
        return reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMW, 0, &insert));
    }
    HTREEITEM Next(HTREEITEM item, WPARAM code) {
        return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, code, item));
    }
    std::string Text(HTREEITEM item, int room = 64) {
        // Filled with '#', so the text ends only where the control wrote a terminator. `room`
        // counts that terminator too.
        std::wstring text(room, L'#');
        TVITEMW read;
        read.mask = TVIF_HANDLE | TVIF_TEXT;
        read.hItem = item;
        read.pszText = text.data();
        read.cchTextMax = room;
        // A deleted item makes the message fail, and the tests look for this text to see it.
        if (!Send(TVM_GETITEMW, 0, &read)) return "<refused>";
        return std::string(text.begin(), text.begin() + text.find(L'\0'));
    }
    Texts Children(HTREEITEM parent) {
        Texts texts;
        // Goes to the first child, then from sibling to sibling until null; deeper levels are not
        // visited.
        for (HTREEITEM child = Next(parent, TVGN_CHILD); child; child = Next(child, TVGN_NEXT))
            texts.push_back(Text(child));
        return texts;
    }
    UINT State(HTREEITEM item) {
        TVITEMW read;
        read.mask = TVIF_HANDLE | TVIF_STATE;
        read.hItem = item;
        // Asks for all state bits, so that each test can pick its own from the result.
        read.stateMask = ~0u;
        Send(TVM_GETITEMW, 0, &read);
        return read.state;
    }
    HTREEITEM Hit(int x, int y, UINT& flags) { return _tree.HitTest(CPoint(x, y), &flags); }

    CTreeCtrl _tree;
};

TEST_F(TreeViewTest, InsertionsGoFirstLastOrAfterASiblingAndNowhereElse) {
    HTREEITEM root = Insert(TVI_ROOT, TVI_LAST, L"root");
    HTREEITEM b = Insert(root, TVI_LAST, L"b");
    // Inserted after b but placed before it, so the order below can't come from the order of the
    // calls.
    Insert(root, TVI_FIRST, L"a");
    Insert(root, TVI_LAST, L"d");
    Insert(root, b, L"c");
    EXPECT_EQ(Children(root), (Texts{"a", "b", "c", "d"}));
    HTREEITEM other = Insert(TVI_ROOT, TVI_LAST, L"other");
    EXPECT_EQ(Insert(other, b, L"x"), nullptr) << "after an item of another parent";
    EXPECT_EQ(Next(nullptr, TVGN_ROOT), root);
    EXPECT_EQ(Next(root, TVGN_NEXT), other);
    EXPECT_EQ(Next(b, TVGN_PARENT), root);
    EXPECT_EQ(Next(root, TVGN_PARENT), nullptr);
    // root, its four children and other make 6: the refused x must not have been counted.
    EXPECT_EQ(_tree.GetItemCount(), 6);
}

TEST_F(TreeViewTest, DeletingAnItemTakesItsSubtreeAndItsHandlesAreRefusedAfterwards) {
    HTREEITEM root = Insert(TVI_ROOT, TVI_LAST, L"root");
    HTREEITEM a = Insert(root, TVI_LAST, L"a");
    HTREEITEM inner = Insert(a, TVI_LAST, L"inner");
    Insert(root, TVI_LAST, L"b");
    // The selection is put inside the subtree that is about to go, one level below the deleted
    // item.
    Send(TVM_SELECTITEM, TVGN_CARET, inner);
    EXPECT_TRUE(Send(TVM_DELETEITEM, 0, a));
    EXPECT_EQ(Children(root), Texts{"b"});
    EXPECT_EQ(Text(inner), "<refused>");
    EXPECT_EQ(Next(nullptr, TVGN_CARET), nullptr) << "the selection went with its item";
    EXPECT_FALSE(Send(TVM_DELETEITEM, 0, a));
    EXPECT_FALSE(Send(TVM_SELECTITEM, TVGN_CARET, a));
    // TVI_ROOT stands for the whole tree, so this empties it, root and b included.
    EXPECT_TRUE(Send(TVM_DELETEITEM, 0, TVI_ROOT));
    EXPECT_EQ(_tree.GetItemCount(), 0);
}

TEST_F(TreeViewTest, OnlyItemsWithChildrenOpenAndClosingTakesTheSelectionUp) {
    // The item claims a child but has none yet, so the first expand must fail in spite of the
    // claim.
    HTREEITEM root = Insert(TVI_ROOT, TVI_LAST, L"root", 1);
    EXPECT_FALSE(Send(TVM_EXPAND, TVE_EXPAND, root)) << "no children yet";
    HTREEITEM child = Insert(root, TVI_LAST, L"child");
    EXPECT_TRUE(Send(TVM_EXPAND, TVE_TOGGLE, root));
    EXPECT_TRUE(State(root) & TVIS_EXPANDED);
    Send(TVM_SELECTITEM, TVGN_CARET, child);
    Send(TVM_EXPAND, TVE_COLLAPSE, root);
    // Closing root hides the selected child, so the selection moves up to root, the nearest item
    // still shown.
    EXPECT_EQ(Next(nullptr, TVGN_CARET), root);
    EXPECT_TRUE(State(root) & TVIS_SELECTED);
    EXPECT_FALSE(State(child) & TVIS_SELECTED);
    EXPECT_FALSE(Send(TVM_EXPAND, 7, root)) << "not an expand code";

    Send(TVM_SELECTITEM, TVGN_CARET, child); // a selected item is made visible
    EXPECT_TRUE(State(root) & TVIS_EXPANDED);
    // Taking the last child must also clear the open state, or root would stay open over nothing.
    Send(TVM_DELETEITEM, 0, child);
    EXPECT_FALSE(State(root) & TVIS_EXPANDED) << "nothing left to show open";
}

TEST_F(TreeViewTest, HitTestsFindTheButtonTheLabelTheIndentOrNothing) {
    HTREEITEM root = Insert(TVI_ROOT, TVI_LAST, L"root", 1);
    HTREEITEM leaf = Insert(root, TVI_LAST, L"leaf");
    Send(TVM_EXPAND, TVE_EXPAND, root);
    // Points are built from the control's own sizes, so they hold if those change. The root's
    // button lies in the first indent and its label follows. The leaf is one level deeper and has
    // no children, so indent + 3 is still its indent, and its label is reached by 3 * indent. The
    // second row ends at 2 * row, so one pixel lower hits nothing.
    const int row = CTreeCtrl::kRowHeight, indent = CTreeCtrl::kIndent;
    const struct {
        int x, y;
        HTREEITEM item;
        UINT flags;
    } rows[] = {{indent / 2, row / 2, root, TVHT_ONITEMBUTTON},
                {indent + 3, row / 2, root, TVHT_ONITEMLABEL},
                {indent / 2, row + 3, leaf, TVHT_ONITEMINDENT},
                {indent + 3, row + 3, leaf, TVHT_ONITEMINDENT},
                {3 * indent, row + 3, leaf, TVHT_ONITEMLABEL},
                {3, 2 * row + 1, nullptr, TVHT_NOWHERE},
                {-1, 3, nullptr, TVHT_NOWHERE}};
    for (const auto& expected : rows) {
        // Cleared for each point, so that flags from the one before can't pass for an answer.
        UINT flags = 0;
        EXPECT_EQ(Hit(expected.x, expected.y, flags), expected.item) << expected.x << "," << expected.y;
        EXPECT_EQ(flags, expected.flags) << expected.x << "," << expected.y;
    }
}

TEST_F(TreeViewTest, PressesAndKeysWorkTheTreeAsItsOwnProcessing) {
    HTREEITEM root = Insert(TVI_ROOT, TVI_LAST, L"root");
    HTREEITEM a = Insert(root, TVI_LAST, L"a");
    Insert(a, TVI_LAST, L"a1");
    HTREEITEM b = Insert(root, TVI_LAST, L"b");
    EXPECT_EQ(_tree.PressRow(0, VynDlgTreePart::Button, VynDlgMouseButton::Left), 1);
    // Opening root shows root, a and b. a1 stays hidden because a is still closed.
    EXPECT_EQ(_tree.ShownRows().size(), 3u);
    _tree.PressRow(2, VynDlgTreePart::Item, VynDlgMouseButton::Right);
    EXPECT_EQ(Next(nullptr, TVGN_CARET), nullptr) << "the right button does nothing itself";
    _tree.PressRow(2, VynDlgTreePart::Item, VynDlgMouseButton::Left);
    EXPECT_EQ(Next(nullptr, TVGN_CARET), b);
    // Starts from b. Up goes to a; the first Right opens a, the second enters a1. Left returns to
    // a, and another Left closes it without moving. Up reaches root, End the last shown row, b,
    // and Home the first.
    const struct {
        UINT key;
        const char* selected;
    } keys[] = {{VK_UP, "a"},   {VK_RIGHT, "a"}, {VK_RIGHT, "a1"}, {VK_LEFT, "a"},
                {VK_LEFT, "a"}, {VK_UP, "root"}, {VK_END, "b"},    {VK_HOME, "root"}};
    for (const auto& key : keys) {
        _tree.PressKey(key.key);
        EXPECT_EQ(Text(Next(nullptr, TVGN_CARET)), key.selected) << key.key;
    }
    EXPECT_FALSE(State(a) & TVIS_EXPANDED);
    // Only three rows are shown again, so row 5 doesn't exist and the press reports 0.
    EXPECT_EQ(_tree.PressRow(5, VynDlgTreePart::Item, VynDlgMouseButton::Left), 0);
}

TEST_F(TreeViewTest, ATextIsCutToTheRoomOfTheReaderAndAlwaysEnded) {
    HTREEITEM item = Insert(TVI_ROOT, TVI_LAST, L"abcdef");
    // Room for 4 holds three characters and the terminator; 7 is just enough for all six.
    EXPECT_EQ(Text(item, 4), "abc");
    EXPECT_EQ(Text(item, 7), "abcdef");
}

TEST_F(TreeViewTest, RedrawIsCountedAndADestroyedWindowAnswersNothing) {
    Send(WM_SETREDRAW, FALSE, nullptr);
    EXPECT_FALSE(_tree.IsRedrawOn());
    Send(WM_SETREDRAW, TRUE, nullptr);
    EXPECT_EQ(_tree.GetPaintCounts().redrawOff, 1);
    EXPECT_EQ(_tree.GetPaintCounts().redrawOn, 1);
    Insert(TVI_ROOT, TVI_LAST, L"root");
    // Copied first, because the checks after DestroyWindow need the handle of the window that has
    // ended.
    const HWND handle = _tree.m_hWnd;
    _tree.DestroyWindow();
    // The tree still held an item when the window was destroyed, so 0 shows that the old handle no
    // longer reaches it.
    EXPECT_EQ(SendMessageW(handle, TVM_GETNEXTITEM, TVGN_ROOT, 0), 0);
    EXPECT_FALSE(InvalidateRect(handle, nullptr, TRUE));
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
}

} // namespace
