// The folder tree's items: describing, inserting, filling, finding and releasing.
#include <cwchar>
#include <new>

#include "l_VynDlgMfcFolderTree.h"
#include "l_VynDlgMfcFolderTreeIds.h"

namespace {

constexpr std::size_t textRoom = 520; // wide characters of an item's text, terminator included
constexpr DWORD folderEnumeration = SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN;
constexpr ULONG askedAttributes = SFGAO_HASSUBFOLDER | SFGAO_FOLDER | SFGAO_DISPLAYATTRMASK | SFGAO_CANRENAME;
static_assert(askedAttributes == 0xA00FC010);

} // namespace

struct l_VynDlgMfcFolderTree::Described {
    TVITEMW item;
    WCHAR text[textRoom];
};

// Text, images, children flag and overlay of the folder at `absolute`.
void l_VynDlgMfcFolderTree::describe(LPCITEMIDLIST absolute, IShellFolder* parentFolder,
                                     LPCITEMIDLIST relative, Described& out) {
    TVITEMW& item = out.item;
    item.mask = TVIF_PARAM | TVIF_CHILDREN;
    const auto path = reinterpret_cast<LPCWSTR>(absolute);
    SHFILEINFOW info;
    if (SHGetFileInfoW(path, 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME)) {
        const std::size_t length = wcsnlen(info.szDisplayName, textRoom - 1);
        std::wmemcpy(out.text, info.szDisplayName, length);
        out.text[length] = L'\0';
        item.pszText = out.text;
        item.cchTextMax = static_cast<int>(length);
        item.mask |= TVIF_TEXT;
    }
    const UINT iconQuery = SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON;
    for (UINT open : {0u, SHGFI_OPENICON}) {
        _systemImageList =
            reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(path, 0, &info, sizeof info, iconQuery | open));
        if (!_systemImageList) continue;
        _imageCount = ImageList_GetImageCount(_systemImageList);
        if (info.iIcon >= _imageCount) continue;
        (open ? item.iSelectedImage : item.iImage) = info.iIcon;
        item.mask |= open ? TVIF_SELECTEDIMAGE : TVIF_IMAGE;
    }
    if (!parentFolder) {
        item.cChildren = 1; // the Desktop
        return;
    }
    ULONG attributes = askedAttributes;
    if (FAILED(parentFolder->GetAttributesOf(1, &relative, &attributes))) attributes = 0;
    item.cChildren = attributes & SFGAO_HASSUBFOLDER ? 1 : 0;
    if (attributes & SFGAO_SHARE) {
        item.state = INDEXTOOVERLAYMASK(1);
        item.stateMask = TVIS_OVERLAYMASK;
        item.mask |= TVIF_STATE;
    }
}

// Inserts the item that `data` describes; the data is released when nothing can
// be inserted.
HTREEITEM l_VynDlgMfcFolderTree::insertItem(HTREEITEM parent, HTREEITEM insertAfter, FolderItemData* data) {
    Described described;
    describe(data->absolute, data->parentFolder, data->relative, described);
    TVINSERTSTRUCTW insert;
    insert.hParent = parent;
    insert.hInsertAfter = insertAfter;
    insert.item = described.item;
    insert.item.lParam = reinterpret_cast<LPARAM>(data);
    const auto item = reinterpret_cast<HTREEITEM>(
        SendMessageW(m_hWnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    if (item) return item;
    if (ShellRef<IMalloc> allocator = ShellAllocator()) {
        allocator->Free(data->relative);
        allocator->Free(data->absolute);
    }
    if (data->parentFolder) data->parentFolder->Release();
    delete data;
    return nullptr;
}

// Inserted from outside a fill or a re-synchronisation, the child is not in its
// parent's table, which the next re-synchronisation reads from the tree.
HTREEITEM l_VynDlgMfcFolderTree::InsertFolderItem(HTREEITEM parent, IShellFolder* folder,
                                                  LPCITEMIDLIST parentAbsolute, LPCITEMIDLIST relative,
                                                  IMalloc* allocator, HTREEITEM insertAfter) {
    HTREEITEM item = insertChild(parent, folder, parentAbsolute, relative, allocator, insertAfter);
    if (FolderItemData* data = item ? dataOf(parent) : nullptr) data->children.Forget();
    return item;
}

HTREEITEM l_VynDlgMfcFolderTree::insertChild(HTREEITEM parent, IShellFolder* folder,
                                             LPCITEMIDLIST parentAbsolute, LPCITEMIDLIST relative,
                                             IMalloc* allocator, HTREEITEM insertAfter) {
    if (!parent || !folder || !parentAbsolute || !relative || !allocator || !insertAfter) return nullptr;
    IdListRef absolute(ConcatenateIdLists(parentAbsolute, relative, allocator), FreeIdList{allocator});
    IdListRef ownRelative(CopyIdList(relative, allocator), FreeIdList{allocator});
    if (!absolute || !ownRelative) return nullptr;
    auto* data = new (std::nothrow) FolderItemData{ownRelative.get(), absolute.get(), folder, {}};
    if (!data) return nullptr;
    ownRelative.release();
    absolute.release();
    folder->AddRef();
    return insertItem(parent, insertAfter, data);
}

namespace {

// Calls `visit`(one-item list, valid for the call) for each sub-folder of
// `folder`, hidden ones included, in the shell's order; false when the folder
// cannot be enumerated.
template <class Visit> bool enumerateSubFolders(IShellFolder* folder, Visit&& visit) {
    IEnumIDList* enumerator = nullptr;
    if (FAILED(folder->EnumObjects(nullptr, folderEnumeration, &enumerator)) || !enumerator) return false;
    const ShellRef<IEnumIDList> held(enumerator);
    for (LPCITEMIDLIST id = nullptr; enumerator->NextView(&id) == S_OK;)
        visit(id);
    return true;
}

} // namespace

void l_VynDlgMfcFolderTree::FillChildren(HTREEITEM item, IShellFolder* folder, LPCITEMIDLIST absolute) {
    if (!item || !folder || !absolute || nextItem(item, TVGN_CHILD)) return;
    const ShellRef<IMalloc> allocator = ShellAllocator();
    if (!allocator) return;
    FolderChildren filled;
    enumerateSubFolders(folder, [&](LPCITEMIDLIST id) {
        if (HTREEITEM child = insertChild(item, folder, absolute, id, allocator.get(), TVI_LAST))
            filled.Append(child, FirstItemBytes(id));
    });
    if (FolderItemData* data = dataOf(item)) data->children = std::move(filled);
}

// One enumeration, walked with the item's table of children: a child already
// there is found by its key, a new one goes after the last child met, and the
// children that were not met are deleted. Children, their order and the open
// state of those that stay are those of a re-synchronisation that searches the
// children for every entry.
void l_VynDlgMfcFolderTree::synchronizeChildren(HTREEITEM item, IShellFolder* folder,
                                                LPCITEMIDLIST absolute) {
    const ShellRef<IMalloc> allocator = ShellAllocator();
    FolderItemData* data = dataOf(item);
    if (!allocator || !data) return;
    if (!data->children.Known()) data->children = childrenOf(item);
    FolderChildIndex index(data->children);
    FolderChildren synchronized;
    HTREEITEM position = TVI_FIRST;
    enumerateSubFolders(folder, [&](LPCITEMIDLIST id) {
        const std::string_view key = FirstItemBytes(id);
        HTREEITEM child = index.Meet(key);
        if (!child) child = insertChild(item, folder, absolute, id, allocator.get(), position);
        if (!child) return;
        position = child;
        synchronized.Append(child, key);
    });
    RemoveVanishedChildren(index.Unmet(), allocator.get());
    // Out of step, children that stay keep their places, which only the tree knows.
    data->children = index.InStep() ? std::move(synchronized) : childrenOf(item);
}

// The children that have a relative ID list, in order, each read from the tree.
FolderChildren l_VynDlgMfcFolderTree::childrenOf(HTREEITEM item) {
    FolderChildren children;
    for (HTREEITEM child = nextItem(item, TVGN_CHILD); child; child = nextItem(child, TVGN_NEXT))
        if (const FolderItemData* data = dataOf(child); data && data->relative)
            children.Append(child, FirstItemBytes(data->relative));
    return children;
}

void l_VynDlgMfcFolderTree::RemoveVanishedChildren(const std::vector<HTREEITEM>& children,
                                                   IMalloc* allocator) {
    for (HTREEITEM child : children) {
        FreeSubtree(child, allocator);
        releaseData(child, allocator);
        SendMessageW(m_hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child));
    }
}

bool l_VynDlgMfcFolderTree::FindChildItem(HTREEITEM parent, IShellFolder* folder, LPCITEMIDLIST id,
                                          HTREEITEM* found) {
    if (!parent || !folder || !id || !found) return false;
    for (HTREEITEM child = nextItem(parent, TVGN_CHILD); child; child = nextItem(child, TVGN_NEXT)) {
        const FolderItemData* data = dataOf(child);
        if (!data || !data->relative) continue;
        const HRESULT order = folder->CompareIDs(0, id, data->relative);
        if ((SUCCEEDED(order) && (order & 0xFFFF) == 0) || SameFirstItem(id, data->relative)) {
            *found = child;
            return true;
        }
    }
    return false;
}

void l_VynDlgMfcFolderTree::releaseData(HTREEITEM item, IMalloc* allocator) {
    FolderItemData* data = dataOf(item);
    if (!data) return;
    allocator->Free(data->relative);
    if (data->absolute != data->relative) allocator->Free(data->absolute);
    if (data->parentFolder) data->parentFolder->Release();
    delete data;
}

// A child's data goes after its own subtree, whose table it holds.
void l_VynDlgMfcFolderTree::FreeSubtree(HTREEITEM item, IMalloc* allocator) {
    for (HTREEITEM child = nextItem(item, TVGN_CHILD); child;) {
        FreeSubtree(child, allocator);
        releaseData(child, allocator);
        const HTREEITEM next = nextItem(child, TVGN_NEXT);
        SendMessageW(m_hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child));
        child = next;
    }
    if (FolderItemData* data = dataOf(item)) data->children.Clear();
}

void l_VynDlgMfcFolderTree::DeleteAllFolderItems() {
    if (HTREEITEM root = nextItem(nullptr, TVGN_ROOT)) {
        if (const ShellRef<IMalloc> allocator = ShellAllocator()) {
            FreeSubtree(root, allocator.get());
            releaseData(root, allocator.get());
        }
    }
    SendMessageW(m_hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
}

FolderItemData* l_VynDlgMfcFolderTree::dataOf(HTREEITEM item) {
    TVITEMW read;
    read.mask = TVIF_HANDLE | TVIF_PARAM;
    read.hItem = item;
    if (!SendMessageW(m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read))) return nullptr;
    return reinterpret_cast<FolderItemData*>(read.lParam);
}

UINT l_VynDlgMfcFolderTree::stateOf(HTREEITEM item, UINT mask) {
    TVITEMW read;
    read.mask = TVIF_HANDLE | TVIF_STATE;
    read.hItem = item;
    read.stateMask = mask;
    return SendMessageW(m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read)) ? read.state : 0;
}

HTREEITEM l_VynDlgMfcFolderTree::nextItem(HTREEITEM item, WPARAM code) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(m_hWnd, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}
