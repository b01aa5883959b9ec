/*
 * Keeps a tree control's items in memory and answers Win32 tree messages, mouse presses and keys
 * without a native control behind it. DefWindowProc hands each tree message to one method, which
 * looks the handle up in the item pool before using it. Items hang as linked siblings under a
 * hidden root, m_top. Rows flattens the open part of the tree into a list, and hit tests, keys,
 * presses and ShownRows all work from that list. Select, Expand and Delete together keep the
 * selected item out of closed parents.
 */
#include "VynNativeTree.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <map>
#include <memory>

#include "VynUnicodeString.h"

struct VynTreeItem {
    VynTreeItem* parent = nullptr;
    VynTreeItem* firstChild = nullptr;
    VynTreeItem* lastChild = nullptr;
    VynTreeItem* previous = nullptr;
    VynTreeItem* next = nullptr;
    std::wstring text;
    UINT state = 0;
    int image = 0;
    int selectedImage = 0;
    // What the inserter declared in cChildren, not a count of the linked children: ShowsButton
    // accepts a nonzero value even when no child exists.
    int children = 0;
    LPARAM param = 0;
    bool live = false; // an item of its tree, not a free slot
};

// The items of one tree, in blocks that last as long as the tree: any handle can
// be checked without touching freed memory, as a slot of a block that holds a
// live item, and items made one after the other lie side by side.
class VynTreeItemPool {
public:
    VynTreeItem* Make() {
        if (_free.empty()) grow();
        VynTreeItem* item = _free.back();
        _free.pop_back();
        item->live = true;
        ++_live;
        return item;
    }
    // Resetting the slot also clears `live`, so an old handle to it fails in Find until Make hands
    // the slot out again. Free an item once only, or the slot would be listed twice and the count
    // would be wrong.
    void Free(VynTreeItem* item) {
        *item = VynTreeItem{};
        _free.push_back(item);
        --_live;
    }
    // Handles met one after the other mostly lie in one block: that of the last
    // one found is tried first.
    VynTreeItem* Find(const void* handle) const {
        const auto address = reinterpret_cast<std::uintptr_t>(handle);
        VynTreeItem* item = _lastFound ? slotIn(*_lastFound, address) : nullptr;
        if (!item) {
            // upper_bound gives the first block that starts after the address, so only the block
            // before it can hold the address. Null ends at begin(), as no block starts that low.
            auto block = _blocks.upper_bound(address);
            if (block == _blocks.begin()) return nullptr;
            --block;
            item = slotIn(block->second, address);
            if (item) _lastFound = &block->second;
        }
        return item && item->live ? item : nullptr;
    }
    int Count() const { return _live; }

private:
    struct Block {
        std::unique_ptr<VynTreeItem[]> items;
        std::size_t size;
    };
    // The slot of `block` at `address`, or null.
    static VynTreeItem* slotIn(const Block& block, std::uintptr_t address) {
        // An address below the block wraps round to a huge unsigned offset and fails the size
        // test; the remainder test turns away pointers into the middle of an item.
        const std::uintptr_t offset = address - reinterpret_cast<std::uintptr_t>(block.items.get());
        if (offset >= block.size * sizeof(VynTreeItem) || offset % sizeof(VynTreeItem)) return nullptr;
        return &block.items[offset / sizeof(VynTreeItem)];
    }
    void grow() {
        // Blocks double from 64 slots up to 4096: the third, with two already there, gets 64 << 2
        // = 256, and from the seventh on the shift stays at 6.
        const std::size_t size = std::size_t{64} << std::min<std::size_t>(_blocks.size(), 6);
        Block block{std::make_unique<VynTreeItem[]>(size), size};
        // Pushed from last to first because Make takes from the back, so the lowest address goes
        // out first.
        for (std::size_t i = size; i-- > 0;)
            _free.push_back(&block.items[i]);
        const auto start = reinterpret_cast<std::uintptr_t>(block.items.get());
        _blocks.emplace(start, std::move(block));
    }

    std::map<std::uintptr_t, Block> _blocks; // by start address
    std::vector<VynTreeItem*> _free;
    int _live = 0;
    mutable const Block* _lastFound = nullptr; // blocks never move nor go while the pool lives
};

namespace {

// These serve by address alone. They lie outside the pool's blocks, so Find rejects them, and
// callers must compare with them before calling Valid.
VynTreeItem rootPlace, firstPlace, lastPlace;

// Links `item` under `parent` after `after` (null: first).
void link(VynTreeItem* parent, VynTreeItem* after, VynTreeItem* item) {
    item->parent = parent;
    item->previous = after;
    // Read before the last line overwrites after->next or firstChild. In an empty parent it is
    // null, so the item becomes both first and last child.
    item->next = after ? after->next : parent->firstChild;
    (item->next ? item->next->previous : parent->lastChild) = item;
    (after ? after->next : parent->firstChild) = item;
}

void unlink(VynTreeItem* item) {
    VynTreeItem* parent = item->parent;
    (item->previous ? item->previous->next : parent->firstChild) = item->next;
    (item->next ? item->next->previous : parent->lastChild) = item->previous;
}

// Starts at the parent, so an item isn't below itself; a null item is below nothing, which lets
// callers pass m_caret unchecked.
bool isBelow(const VynTreeItem* item, const VynTreeItem* ancestor) {
    for (const VynTreeItem* up = item ? item->parent : nullptr; up; up = up->parent)
        if (up == ancestor) return true;
    return false;
}

} // namespace

const HTREEITEM TVI_ROOT = &rootPlace;
const HTREEITEM TVI_FIRST = &firstPlace;
const HTREEITEM TVI_LAST = &lastPlace;

VYN_NATIVE_IMPLEMENT_RUNTIME_CLASS(CTreeCtrl, CWnd, 0xFFFF)

CTreeCtrl::CTreeCtrl() : m_top(new VynTreeItem), m_items(std::make_unique<VynTreeItemPool>()) {}

// The window goes first, while the items still exist for a WM_DESTROY handler. m_top comes from
// new and not from the pool, so it is deleted here and must not reach Forget.
CTreeCtrl::~CTreeCtrl() {
    DestroyWindow();
    DeleteSubtree(m_top);
    delete m_top;
}

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(style, rect, parent, id);
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) {
    TVHITTESTINFO info;
    info.pt = point;
    const auto item =
        reinterpret_cast<HTREEITEM>(SendMessageW(m_hWnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags) *flags = info.flags;
    return item;
}

int CTreeCtrl::GetItemCount() const { return m_items->Count(); }

VynTreeItem* CTreeCtrl::Valid(HTREEITEM item) const { return m_items->Find(item); }

void CTreeCtrl::Forget(VynTreeItem* item) { m_items->Free(item); }

VynTreeItem* CTreeCtrl::ParentFor(HTREEITEM parent) const {
    return !parent || parent == TVI_ROOT ? m_top : Valid(parent);
}

// Presses and keys arrive from CWnd's handlers by way of Default, so a derived class that handles
// one without calling the base keeps the tree from acting on it.
LRESULT CTreeCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TVM_INSERTITEMW:
        return reinterpret_cast<LRESULT>(lParam ? Insert(*reinterpret_cast<const TVINSERTSTRUCTW*>(lParam))
                                                : nullptr);
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(Next(wParam, reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_GETITEMW:
        return lParam ? GetItem(*reinterpret_cast<TVITEMW*>(lParam)) : FALSE;
    case TVM_DELETEITEM:
        return Delete(reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND:
        return Expand(wParam, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_SELECTITEM:
        return wParam == TVGN_CARET ? Select(reinterpret_cast<HTREEITEM>(lParam)) : FALSE;
    case TVM_SETIMAGELIST: {
        const HIMAGELIST previous = m_imageList;
        if (wParam == TVSIL_NORMAL) m_imageList = reinterpret_cast<HIMAGELIST>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case TVM_HITTEST:
        if (lParam) HitTest(*reinterpret_cast<TVHITTESTINFO*>(lParam));
        return lParam ? reinterpret_cast<LRESULT>(reinterpret_cast<TVHITTESTINFO*>(lParam)->hItem) : 0;
    case WM_LBUTTONDOWN:
        ProcessLeftPress(lParam);
        return 0;
    case WM_KEYDOWN:
        ProcessKey(static_cast<UINT>(wParam));
        return 0;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

HTREEITEM CTreeCtrl::Insert(const TVINSERTSTRUCTW& insert) {
    VynTreeItem* parent = ParentFor(insert.hParent);
    if (!parent) return nullptr;
    VynTreeItem* after = nullptr;
    if (insert.hInsertAfter == TVI_LAST)
        after = parent->lastChild;
    else if (insert.hInsertAfter != TVI_FIRST) {
        // The item to insert after must be a live child of this same parent, or link would join
        // two sibling lists. Null is refused here too.
        after = Valid(insert.hInsertAfter);
        if (!after || after->parent != parent) return nullptr;
    }
    VynTreeItem* item = m_items->Make();
    const TVITEMW& from = insert.item;
    if ((from.mask & TVIF_TEXT) && from.pszText) item->text = from.pszText;
    if (from.mask & TVIF_IMAGE) item->image = from.iImage;
    if (from.mask & TVIF_SELECTEDIMAGE) item->selectedImage = from.iSelectedImage;
    if (from.mask & TVIF_CHILDREN) item->children = from.cChildren;
    if (from.mask & TVIF_PARAM) item->param = from.lParam;
    // The selected and open bits are left out because Select and Expand keep rules about them: one
    // selected item, and no open item without children.
    if (from.mask & TVIF_STATE) item->state = from.state & from.stateMask & ~(TVIS_SELECTED | TVIS_EXPANDED);
    link(parent, after, item);
    return item;
}

HTREEITEM CTreeCtrl::Next(WPARAM code, HTREEITEM handle) const {
    if (code == TVGN_ROOT) return m_top->firstChild;
    if (code == TVGN_CARET) return m_caret;
    if (code == TVGN_CHILD && !handle) return m_top->firstChild;
    const VynTreeItem* item = Valid(handle);
    if (!item) return nullptr;
    switch (code) {
    case TVGN_NEXT:
        return item->next;
    case TVGN_PREVIOUS:
        return item->previous;
    case TVGN_PARENT:
        // m_top isn't in the pool, so its address would be no use to the caller as a handle.
        return item->parent == m_top ? nullptr : item->parent;
    case TVGN_CHILD:
        return item->firstChild;
    default:
        return nullptr;
    }
}

BOOL CTreeCtrl::GetItem(TVITEMW& out) const {
    const VynTreeItem* item = Valid(out.hItem);
    if (!item || !(out.mask & TVIF_HANDLE)) return FALSE;
    if ((out.mask & TVIF_TEXT) && out.pszText && out.cchTextMax > 0) {
        // One place is kept for the terminator: with cchTextMax 4, "Hello" gives min(5, 3) = 3
        // characters, so "Hel" and a null.
        const std::size_t count = std::min(item->text.size(), static_cast<std::size_t>(out.cchTextMax - 1));
        std::wmemcpy(out.pszText, item->text.data(), count);
        out.pszText[count] = L'\0';
    }
    if (out.mask & TVIF_STATE) out.state = item->state & out.stateMask;
    if (out.mask & TVIF_IMAGE) out.iImage = item->image;
    if (out.mask & TVIF_SELECTEDIMAGE) out.iSelectedImage = item->selectedImage;
    if (out.mask & TVIF_CHILDREN) out.cChildren = item->children;
    if (out.mask & TVIF_PARAM) out.lParam = item->param;
    return TRUE;
}

BOOL CTreeCtrl::Delete(HTREEITEM handle) {
    VynTreeItem* item = !handle || handle == TVI_ROOT ? m_top : Valid(handle);
    if (!item) return FALSE;
    // Done while the parent links are intact: freeing resets them and would leave m_caret on a
    // free slot.
    if (m_caret == item || isBelow(m_caret, item)) m_caret = nullptr;
    DeleteSubtree(item);
    if (item == m_top) return TRUE;
    VynTreeItem* parent = item->parent;
    unlink(item);
    Forget(item);
    if (!parent->firstChild) parent->state &= ~TVIS_EXPANDED; // nothing left to show open
    return TRUE;
}

// Frees what is below `item` but not `item` itself, going one call deeper per level. Each `next`
// is read before Forget resets the slot that holds it.
void CTreeCtrl::DeleteSubtree(VynTreeItem* item) {
    for (VynTreeItem* child = item->firstChild; child;) {
        VynTreeItem* next = child->next;
        DeleteSubtree(child);
        Forget(child);
        child = next;
    }
    item->firstChild = item->lastChild = nullptr;
}

// An item opens only when it has children; closing it moves a selection inside
// it to the item itself.
BOOL CTreeCtrl::Expand(WPARAM code, HTREEITEM handle) {
    VynTreeItem* item = Valid(handle);
    if (!item || code < TVE_COLLAPSE || code > TVE_TOGGLE) return FALSE;
    const bool open = code == TVE_TOGGLE ? !(item->state & TVIS_EXPANDED) : code == TVE_EXPAND;
    // A nonzero `children` isn't enough: ProcessKey selects the firstChild of an open item, and a
    // null there would clear the selection.
    if (open && !item->firstChild) return FALSE;
    item->state = open ? item->state | TVIS_EXPANDED : item->state & ~TVIS_EXPANDED;
    // Select opens the ancestors of `item` but not `item`, so it stays closed.
    if (!open && isBelow(m_caret, item)) Select(item);
    return TRUE;
}

// The selected item is made visible: its ancestors open.
BOOL CTreeCtrl::Select(HTREEITEM handle) {
    VynTreeItem* item = handle ? Valid(handle) : nullptr;
    // A null handle clears the selection, while an unknown one fails and leaves it as it was.
    if (handle && !item) return FALSE;
    if (m_caret) m_caret->state &= ~TVIS_SELECTED;
    m_caret = item;
    if (!item) return TRUE;
    item->state |= TVIS_SELECTED;
    for (VynTreeItem* up = item->parent; up != m_top; up = up->parent)
        up->state |= TVIS_EXPANDED;
    return TRUE;
}

bool CTreeCtrl::ShowsButton(const VynTreeItem& item, int depth) const {
    return (GetStyle() & TVS_HASBUTTONS) && (depth > 0 || (GetStyle() & TVS_LINESATROOT)) &&
           (item.children || item.firstChild);
}

std::vector<CTreeCtrl::ShownRow> CTreeCtrl::Rows() const {
    std::vector<ShownRow> rows;
    int depth = 0;
    // Walks depth first without recursion. With A open over B, and C after A: A is at depth 0, B
    // at 1, then the climb returns to A at 0 and its `next` gives C.
    for (VynTreeItem* item = m_top->firstChild; item;) {
        rows.push_back({item, depth});
        if ((item->state & TVIS_EXPANDED) && item->firstChild) {
            item = item->firstChild;
            ++depth;
            continue;
        }
        while (item && !item->next && item->parent != m_top) {
            item = item->parent;
            --depth;
        }
        item = item ? item->next : nullptr;
    }
    return rows;
}

void CTreeCtrl::HitTest(TVHITTESTINFO& info) const {
    info.flags = TVHT_NOWHERE;
    info.hItem = nullptr;
    const std::vector<ShownRow> rows = Rows();
    // A negative y is caught first because division rounds toward zero: -1 / kRowHeight would be 0
    // and hit the top row.
    const int row = info.pt.y < 0 ? -1 : m_topRow + info.pt.y / kRowHeight;
    if (info.pt.x < 0 || row < 0 || row >= static_cast<int>(rows.size())) return;
    const ShownRow& shown = rows[row];
    info.hItem = shown.item;
    // Columns are kIndent wide: at depth 2 the button runs from 2 * kIndent to 3 * kIndent and the
    // label starts there, with no right-hand limit. Without a button, its column counts as indent.
    const int buttonStart = shown.depth * kIndent;
    if (info.pt.x >= buttonStart + kIndent)
        info.flags = TVHT_ONITEMLABEL;
    else if (info.pt.x >= buttonStart && ShowsButton(*shown.item, shown.depth))
        info.flags = TVHT_ONITEMBUTTON;
    else
        info.flags = TVHT_ONITEMINDENT;
}

void CTreeCtrl::ProcessLeftPress(LPARAM point) {
    TVHITTESTINFO info;
    info.pt = CPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point));
    HitTest(info);
    if (info.flags & TVHT_ONITEMBUTTON) Expand(TVE_TOGGLE, info.hItem);
    if (info.flags & TVHT_ONITEM) Select(info.hItem);
}

int CTreeCtrl::ShownRowOf(const VynTreeItem* item, const std::vector<ShownRow>& rows) const {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[i].item == item) return i;
    return -1;
}

void CTreeCtrl::ProcessKey(UINT key) {
    const std::vector<ShownRow> rows = Rows();
    // This is -1 only when nothing is selected, since Select and Expand keep the selected item in
    // a shown row.
    const int row = ShownRowOf(m_caret, rows);
    if (rows.empty()) return;
    if (key == VK_HOME || key == VK_END || row < 0) {
        if (key == VK_END) Select(rows.back().item);
        if (key == VK_HOME || (row < 0 && (key == VK_DOWN || key == VK_UP))) Select(rows.front().item);
        return;
    }
    VynTreeItem* item = m_caret;
    // Read once, before anything changes: after Left closes the item, a fresh read would also pass
    // the last test and move on to its parent.
    const bool open = item->state & TVIS_EXPANDED;
    if (key == VK_DOWN && row + 1 < static_cast<int>(rows.size())) Select(rows[row + 1].item);
    if (key == VK_UP && row > 0) Select(rows[row - 1].item);
    if (key == VK_RIGHT && open) Select(item->firstChild);
    if (key == VK_RIGHT && !open) Expand(TVE_EXPAND, item);
    if (key == VK_LEFT && open) Expand(TVE_COLLAPSE, item);
    if (key == VK_LEFT && !open && item->parent != m_top) Select(item->parent);
}

std::vector<VynDlgTreeRow> CTreeCtrl::ShownRows() const {
    std::vector<VynDlgTreeRow> shown;
    for (const ShownRow& row : Rows()) {
        const VynTreeItem& item = *row.item;
        VynDlgTreeRow::Mark mark = VynDlgTreeRow::NoButton;
        if (ShowsButton(item, row.depth))
            mark = item.state & TVIS_EXPANDED ? VynDlgTreeRow::Open : VynDlgTreeRow::Closed;
        shown.push_back(
            {row.depth, mark, &item == m_caret,
             std::u16string(VynUnicodeString().BuildFromWChar(item.text.c_str()).ForDisplay().View())});
    }
    return shown;
}

// A person scrolls the row into view, then presses on it.
int CTreeCtrl::PressRow(int row, VynDlgTreePart part, VynDlgMouseButton button) {
    const std::vector<ShownRow> rows = Rows();
    if (!m_hWnd || row < 0 || row >= static_cast<int>(rows.size())) return 0;
    const int rowsInView = std::max(1, (GetWindowRect().bottom - GetWindowRect().top) / kRowHeight);
    if (row < m_topRow || row >= m_topRow + rowsInView) m_topRow = row;
    // Aims at the middle of the cell that HitTest works back from: for the button at depth 1, x is
    // kIndent + kIndent / 2, and the label is one column further. HitTest adds m_topRow again to
    // arrive at `row`.
    const int x = rows[row].depth * kIndent + (part == VynDlgTreePart::Button ? 0 : kIndent) + kIndent / 2;
    const int y = (row - m_topRow) * kRowHeight + kRowHeight / 2;
    SendMessageW(m_hWnd, button == VynDlgMouseButton::Left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, 0,
                 MAKELPARAM(x, y));
    return 1;
}

void CTreeCtrl::PressKey(unsigned key) { SendMessageW(m_hWnd, WM_KEYDOWN, key, 1); }

struct VynNativeImageList {
    int count;
};

HIMAGELIST VynNativeSystemImageList() {
    // One list for all callers, never freed, so the handle stays the same.
    static VynNativeImageList system{3};
    return &system;
}

int ImageList_GetImageCount(HIMAGELIST list) { return list ? list->count : 0; }

BOOL CImageList::Attach(HIMAGELIST list) {
    // A held list is not replaced: Detach has to empty the object first.
    if (m_hImageList || !list) return FALSE;
    m_hImageList = list;
    return TRUE;
}

HIMAGELIST CImageList::Detach() {
    const HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}
