/*
 * Shows the shell's folders as tree items and finds, selects and reports folders by their ID
 * lists. Each item's record keeps its lists and parent folder, from which the item's own folder is
 * bound again whenever its children are filled or re-synchronised. InitializeTree must run on a
 * created window before SelectPath, which parses a path into an ID list and walks it down from the
 * root. Mouse and key handlers refresh children first, let the control process the input, and tell
 * the letter last.
 */
#include "l_VynDlgMfcFolderTree.h"

#include <new>

#include "l_VynDlgFolderTree.h"
#include "l_VynDlgMfcFolderTreeIds.h"

VYN_NATIVE_IMPLEMENT_RUNTIME_CLASS(l_VynDlgMfcFolderTree, CTreeCtrl, 0xFFFF)

namespace {

// The wait cursor while it lives; the previous cursor comes back on every path.
class WaitCursor {
public:
    // SetCursor returns the cursor it replaces. When ExpandItem runs inside SelectPath, the inner
    // object therefore restores the wait cursor and the outer one the original.
    WaitCursor() : _previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(_previous); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR _previous;
};

ShellRef<IShellFolder> desktopFolder() {
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop))) return nullptr;
    return ShellRef<IShellFolder>(desktop);
}

IdListRef desktopList(IMalloc* allocator) {
    LPITEMIDLIST list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &list))) list = nullptr;
    // The deleter uses the allocator given here, so callers declare their allocator reference
    // before the list and it is destroyed after it.
    return IdListRef(list, FreeIdList{allocator});
}

} // namespace

l_VynDlgMfcFolderTree::l_VynDlgMfcFolderTree(l_VynDlgFolderTree* letter) : _letter(letter) {}

// The system image list is shared: the wrapper lets go of it before it goes.
l_VynDlgMfcFolderTree::~l_VynDlgMfcFolderTree() {
    _letter = nullptr;
    if (_imageList) {
        _imageList->Detach();
        delete _imageList;
    }
}

BOOL l_VynDlgMfcFolderTree::PreCreateWindow(CREATESTRUCTW& cs) {
    if (!CWnd::PreCreateWindow(cs)) return FALSE;
    return l_VynDlgMfcPreCreateWindow(cs, "l_VynDlgMfcFolderTree", _letter);
}

void l_VynDlgMfcFolderTree::OnLButtonDown(UINT, CPoint point) {
    // The children must be there before Default, which may expand the item under the pointer. The
    // letter is told after Default, when the selection is already the new one.
    if (HTREEITEM item = HitTest(point)) RefreshChildren(item);
    Default();
    adviseLetter();
}

void l_VynDlgMfcFolderTree::OnRButtonDown(UINT, CPoint) { Default(); }

void l_VynDlgMfcFolderTree::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_RIGHT) {
        // The right arrow opens the caret item, so its children are brought up to date before the
        // control handles the key.
        HTREEITEM caret = nextItem(nullptr, TVGN_CARET);
        if (caret && (stateOf(caret, TVIS_SELECTED) & TVIS_SELECTED)) RefreshChildren(caret);
    }
    Default();
    adviseLetter();
}

// The last thing a handler does: the application's callbacks may delete the tree.
void l_VynDlgMfcFolderTree::adviseLetter() {
    if (_letter) _letter->Advise(VynDlgSharedFolderSelectNotification());
}

void l_VynDlgMfcFolderTree::setRedraw(BOOL on) { SendMessageW(m_hWnd, WM_SETREDRAW, on, 0); }

void l_VynDlgMfcFolderTree::InitializeTree() {
    DeleteAllFolderItems();
    resetImageList();
    insertRoot();
}

void l_VynDlgMfcFolderTree::resetImageList() {
    if (_imageList) {
        _imageList->Detach();
        delete _imageList;
        _imageList = nullptr;
    }
    SHFILEINFOW info;
    // With SHGFI_SYSICONINDEX the return value is the handle of the system image list itself, not
    // just a success flag.
    const auto list = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"/", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    _imageList = new (std::nothrow) CImageList;
    if (!_imageList) return;
    _imageList->Attach(list);
    SendMessageW(m_hWnd, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
    _imageCount = ImageList_GetImageCount(list);
}

void l_VynDlgMfcFolderTree::insertRoot() {
    const ShellRef<IMalloc> allocator = ShellAllocator();
    const ShellRef<IShellFolder> desktop = allocator ? desktopFolder() : nullptr;
    const IdListRef desktopId = desktop ? desktopList(allocator.get()) : IdListRef(nullptr, {nullptr});
    if (!desktopId) return;
    // The record needs two separate copies because it owns both lists; for the Desktop they have
    // the same content.
    IdListRef relative(CopyIdList(desktopId.get(), allocator.get()), FreeIdList{allocator.get()});
    IdListRef absolute(CopyIdList(desktopId.get(), allocator.get()), FreeIdList{allocator.get()});
    if (!relative || !absolute) return;
    auto* data = new (std::nothrow) FolderItemData{relative.get(), absolute.get(), nullptr, {}};
    if (!data) return;
    // Ownership passes to the record only once it exists; until then an early return frees both
    // copies.
    relative.release();
    absolute.release();
    HTREEITEM root = insertItem(TVI_ROOT, TVI_LAST, data);
    if (!root) return;
    select(root);
    ExpandItem(root, TVE_EXPAND);
}

// The folder an item shows: bound from its parent folder, the Desktop for the root.
IShellFolder* l_VynDlgMfcFolderTree::ownFolder(const FolderItemData& data) {
    // The root has no parent to bind from. Either way the caller receives a reference it must
    // release, and callers put it straight into a ShellRef.
    if (!data.parentFolder) return desktopFolder().release();
    void* folder = nullptr;
    if (FAILED(data.parentFolder->BindToObject(data.relative, nullptr, IID_IShellFolder, &folder)))
        return nullptr;
    return static_cast<IShellFolder*>(folder);
}

void l_VynDlgMfcFolderTree::ExpandItem(HTREEITEM item, UINT code) {
    // Collapsing needs no children and goes straight to the message. Opening fills them first,
    // since the control cannot expand an item that has none; if the folder cannot be bound, the
    // message is still sent.
    if (code == TVE_EXPAND || code == TVE_TOGGLE) {
        const WaitCursor wait;
        if (const FolderItemData* data = dataOf(item)) {
            if (const ShellRef<IShellFolder> folder(ownFolder(*data)); folder) {
                setRedraw(FALSE);
                FillChildren(item, folder.get(), data->absolute);
                setRedraw(TRUE);
            }
        }
    }
    SendMessageW(m_hWnd, TVM_EXPAND, code, reinterpret_cast<LPARAM>(item));
}

void l_VynDlgMfcFolderTree::RefreshChildren(HTREEITEM item) {
    const bool hasChildren = nextItem(item, TVGN_CHILD) != nullptr;
    // An open item with children is left alone, a collapsed one with children is re-synchronised,
    // and one without children is filled.
    if (hasChildren &&
        (stateOf(item, TVIS_EXPANDED | TVIS_EXPANDPARTIAL) & (TVIS_EXPANDED | TVIS_EXPANDPARTIAL)))
        return;
    const WaitCursor wait;
    const FolderItemData* data = dataOf(item);
    const ShellRef<IShellFolder> folder(data ? ownFolder(*data) : nullptr);
    // Leaves before redraw is switched off, so this return cannot leave the tree frozen.
    if (!folder) return;
    setRedraw(FALSE);
    if (hasChildren)
        synchronizeChildren(item, folder.get(), data->absolute);
    else
        FillChildren(item, folder.get(), data->absolute);
    setRedraw(TRUE);
}

// Either the folder asked for ends up selected (for a file, the folder that
// holds it) or nothing does, so that no other folder passes for it.
void l_VynDlgMfcFolderTree::SelectPath(LPCWSTR path) {
    const WaitCursor wait;
    setRedraw(FALSE);
    if (!walkTo(path)) select(nullptr);
    setRedraw(TRUE);
    // Switching redraw back on does not paint what changed meanwhile, so the whole tree is
    // invalidated and painted now.
    InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateWindow(m_hWnd);
}

// Opens the tree down to the folder of `path`, selecting each item on the way;
// false when it is not reached.
bool l_VynDlgMfcFolderTree::walkTo(LPCWSTR path) {
    const ShellRef<IMalloc> allocator = ShellAllocator();
    ShellRef<IShellFolder> folder = allocator ? desktopFolder() : nullptr;
    const IdListRef desktopId = folder ? desktopList(allocator.get()) : IdListRef(nullptr, {nullptr});
    LPITEMIDLIST list = nullptr;
    // The parsed list is relative to the Desktop, so its first item is a child of the tree's root.
    if (!desktopId || !path ||
        FAILED(folder->ParseDisplayName(nullptr, nullptr, const_cast<LPWSTR>(path), nullptr, &list, nullptr)))
        return false;
    const IdListRef parsed(list, FreeIdList{allocator.get()});
    const std::size_t count = IdListItemCount(parsed.get());
    HTREEITEM current = nextItem(nullptr, TVGN_ROOT);
    select(current);
    // At each pass, folder is the shell folder that current shows. For C:\Work the list typically
    // names the computer, the drive and Work: the first two are expanded and bound, and the third
    // is only selected. An empty list skips the loop and leaves the root selected.
    for (std::size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        const IdListRef item(IdListItem(parsed.get(), i, allocator.get()), FreeIdList{allocator.get()});
        if (!item) return false;
        HTREEITEM found = findOrSynchronize(current, folder.get(), item.get());
        // For a file the previous pass has already selected the folder that holds it, so the walk
        // counts as successful. A missing item earlier in the list ends it with false.
        if (!found) return last && isFile(folder.get(), item.get());
        // Expanding fills the children that the next pass searches. The last folder stays
        // unexpanded, so reaching it does not enumerate its sub-folders.
        if (!last) ExpandItem(found, TVE_EXPAND);
        select(found);
        current = found;
        if (last) break;
        void* next = nullptr;
        // The next item's ID has a meaning only relative to this folder, so folder must move down
        // together with current.
        if (FAILED(folder->BindToObject(item.get(), nullptr, IID_IShellFolder, &next))) return false;
        folder.reset(static_cast<IShellFolder*>(next));
    }
    return current != nullptr;
}

// The child of `parent` that `id` names. A folder made after `parent` was filled
// is not among its children yet: the children are re-synchronised once, as a
// click on `parent` would, before the folder counts as missing.
HTREEITEM l_VynDlgMfcFolderTree::findOrSynchronize(HTREEITEM parent, IShellFolder* folder, LPCITEMIDLIST id) {
    HTREEITEM found = nullptr;
    if (FindChildItem(parent, folder, id, &found)) return found;
    const FolderItemData* data = dataOf(parent);
    if (!data) return nullptr;
    synchronizeChildren(parent, folder, data->absolute);
    return FindChildItem(parent, folder, id, &found) ? found : nullptr;
}

bool l_VynDlgMfcFolderTree::isFile(IShellFolder* folder, LPCITEMIDLIST id) {
    // The attributes go in as the question and come back as the answer: the folder bit is cleared
    // for a file. A failed query counts as not a file, so the walk then reports failure.
    ULONG attributes = SFGAO_FOLDER;
    return SUCCEEDED(folder->GetAttributesOf(1, &id, &attributes)) && !(attributes & SFGAO_FOLDER);
}

void l_VynDlgMfcFolderTree::select(HTREEITEM item) {
    // A null item clears the selection, which SelectPath relies on when the walk fails.
    SendMessageW(m_hWnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

BOOL l_VynDlgMfcFolderTree::GetSelectedPath(LPWSTR buffer) {
    const WaitCursor wait;
    const ShellRef<IMalloc> allocator = ShellAllocator();
    HTREEITEM caret = nextItem(nullptr, TVGN_CARET);
    // The caret alone is not enough: its item must also be in the selected state.
    if (!allocator || !buffer || !caret || !(stateOf(caret, TVIS_SELECTED) & TVIS_SELECTED)) return FALSE;
    const FolderItemData* data = dataOf(caret);
    // Virtual folders such as the computer have no file system path, so the conversion fails and
    // the result is FALSE even though an item is selected.
    return data && data->absolute && SHGetPathFromIDListW(data->absolute, buffer);
}
