#pragma once
#include <memory>
#include <string>

#include "VynDlgTreeView.h"
#include "VynNativeWindow.h"

// Image lists. A list is shared by handle; CImageList wraps one, and a wrapper
// that is detached before it goes leaves the list alone.
struct VynNativeImageList;
using HIMAGELIST = VynNativeImageList*;
int ImageList_GetImageCount(HIMAGELIST list); // 0 for a null list
// The system's small-icon list, shared by every window and never destroyed:
// 0 a closed folder, 1 an open folder, 2 the Desktop.
HIMAGELIST VynNativeSystemImageList();

class CImageList {
public:
    HIMAGELIST m_hImageList = nullptr;
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList() { Detach(); }
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
};

// Tree items: a handle names an item of one tree. TVI_ROOT, TVI_FIRST and TVI_LAST
// are the places of an insertion (and TVI_ROOT all items for a deletion).
struct VynTreeItem;
class VynTreeItemPool;
using HTREEITEM = VynTreeItem*;
extern const HTREEITEM TVI_ROOT;
extern const HTREEITEM TVI_FIRST;
extern const HTREEITEM TVI_LAST;

// Tree-view styles.
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;

// Tree-view messages.
constexpr UINT TVM_DELETEITEM = 0x1101;   // lParam: the item with its subtree, or TVI_ROOT
constexpr UINT TVM_EXPAND = 0x1102;       // wParam: a TVE_ code; lParam: the item
constexpr UINT TVM_SETIMAGELIST = 0x1109; // wParam: TVSIL_NORMAL; lParam: the list; the previous one
constexpr UINT TVM_GETNEXTITEM = 0x110A;  // wParam: a TVGN_ code; lParam: the item
constexpr UINT TVM_SELECTITEM = 0x110B;   // wParam: TVGN_CARET; lParam: the item, or null for none
constexpr UINT TVM_HITTEST = 0x1111;      // lParam: a TVHITTESTINFO; the item hit
constexpr UINT TVM_INSERTITEMW = 0x1132;  // lParam: a TVINSERTSTRUCTW; the new item
constexpr UINT TVM_GETITEMW = 0x113E;     // lParam: a TVITEMW naming its item

constexpr WPARAM TVGN_ROOT = 0;
constexpr WPARAM TVGN_NEXT = 1;
constexpr WPARAM TVGN_PREVIOUS = 2;
constexpr WPARAM TVGN_PARENT = 3;
constexpr WPARAM TVGN_CHILD = 4;
constexpr WPARAM TVGN_CARET = 9;

constexpr WPARAM TVE_COLLAPSE = 1;
constexpr WPARAM TVE_EXPAND = 2;
constexpr WPARAM TVE_TOGGLE = 3;

constexpr WPARAM TVSIL_NORMAL = 0;

constexpr UINT TVIF_TEXT = 0x01;
constexpr UINT TVIF_IMAGE = 0x02;
constexpr UINT TVIF_PARAM = 0x04;
constexpr UINT TVIF_STATE = 0x08;
constexpr UINT TVIF_HANDLE = 0x10;
constexpr UINT TVIF_SELECTEDIMAGE = 0x20;
constexpr UINT TVIF_CHILDREN = 0x40;

constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_EXPANDPARTIAL = 0x0080;
constexpr UINT TVIS_OVERLAYMASK = 0x0F00;
constexpr UINT INDEXTOOVERLAYMASK(UINT index) { return index << 8; }

constexpr UINT TVHT_NOWHERE = 0x01;
constexpr UINT TVHT_ONITEMICON = 0x02;
constexpr UINT TVHT_ONITEMLABEL = 0x04;
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL;
constexpr UINT TVHT_ONITEMINDENT = 0x08;
constexpr UINT TVHT_ONITEMBUTTON = 0x10;

struct TVITEMW {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    LPWSTR pszText = nullptr;
    int cchTextMax = 0; // room in pszText when reading, terminator included
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0; // 1: the item shows an expand button before it has children
    LPARAM lParam = 0;
};

struct TVINSERTSTRUCTW {
    HTREEITEM hParent = nullptr; // null or TVI_ROOT: a root item
    HTREEITEM hInsertAfter = nullptr;
    TVITEMW item;
};

struct TVHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    HTREEITEM hItem = nullptr;
};

// The tree-view control. Rows are kRowHeight pixels tall and every level indents
// by kIndent: a row holds its indentation, then its expand button, then its label.
// Its own processing of the mouse and keys, run by Default(): a left press on a
// button toggles the item, on a label selects it; the right press does nothing;
// up and down move the selection, right opens the selected item or goes to its
// first child, left closes it or goes to its parent. An item whose last child is
// deleted closes. Handles of another tree or
// of deleted items are refused (null or FALSE results).
class CTreeCtrl : public CWnd, public VynDlgTreeView {
    VYN_NATIVE_DECLARE_RUNTIME_CLASS(CTreeCtrl)
public:
    static constexpr int kRowHeight = 16;
    static constexpr int kIndent = 16;

    CTreeCtrl();
    ~CTreeCtrl() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr);
    int GetItemCount() const;

    std::vector<VynDlgTreeRow> ShownRows() const override;
    int PressRow(int row, VynDlgTreePart part, VynDlgMouseButton button) override;
    void PressKey(unsigned key) override;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct ShownRow {
        VynTreeItem* item;
        int depth;
    };
    VynTreeItem* Valid(HTREEITEM item) const; // null unless an item of this tree
    void Forget(VynTreeItem* item);           // an item unlinked from the tree: gone
    VynTreeItem* ParentFor(HTREEITEM parent) const;
    HTREEITEM Insert(const TVINSERTSTRUCTW& insert);
    HTREEITEM Next(WPARAM code, HTREEITEM item) const;
    BOOL GetItem(TVITEMW& item) const;
    BOOL Delete(HTREEITEM item);
    void DeleteSubtree(VynTreeItem* item);
    BOOL Expand(WPARAM code, HTREEITEM item);
    BOOL Select(HTREEITEM item);
    void HitTest(TVHITTESTINFO& info) const;
    bool ShowsButton(const VynTreeItem& item, int depth) const;
    std::vector<ShownRow> Rows() const;
    void ProcessLeftPress(LPARAM point);
    void ProcessKey(UINT key);
    int ShownRowOf(const VynTreeItem* item, const std::vector<ShownRow>& rows) const;

    VynTreeItem* m_top; // holds the root items as its children
    std::unique_ptr<VynTreeItemPool> m_items;
    VynTreeItem* m_caret = nullptr;
    HIMAGELIST m_imageList = nullptr;
    int m_topRow = 0; // the first row in view
};
