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

HTREEITEM l_VynDlgMfcFolderTree::InsertFolderItem(HTREEITEM parent, IShellFolder* folder,
                                                  LPCITEMIDLIST parentAbsolute, LPCITEMIDLIST relative,
                                                  IMalloc* allocator, HTREEITEM insertAfter) {
    if (!parent || !folder || !parentAbsolute || !relative || !allocator || !insertAfter) return nullptr;
    IdListRef absolute(ConcatenateIdLists(parentAbsolute, relative, allocator), FreeIdList{allocator});
    IdListRef ownRelative(CopyIdList(relative, allocator), FreeIdList{allocator});
    if (!absolute || !ownRelative) return nullptr;
    auto* data = new (std::nothrow) FolderItemData{ownRelative.get(), absolute.get(), folder};
    if (!data) return nullptr;
    ownRelative.release();
    absolute.release();
    folder->AddRef();
    return insertItem(parent, insertAfter, data);
}

namespace {

// Calls `visit`(one-item list) for each sub-folder of `folder`, hidden ones
// included, in the shell's order; false when the folder cannot be enumerated.
template <class Visit> bool enumerateSubFolders(IShellFolder* folder, IMalloc* allocator, Visit&& visit) {
    IEnumIDList* enumerator = nullptr;
    if (FAILED(folder->EnumObjects(nullptr, folderEnumeration, &enumerator)) || !enumerator) return false;
    const ShellRef<IEnumIDList> held(enumerator);
    LPITEMIDLIST id = nullptr;
    for (ULONG fetched = 0; enumerator->Next(1, &id, &fetched) == S_OK && fetched == 1;) {
        const IdListRef owned(id, FreeIdList{allocator});
        visit(static_cast<LPCITEMIDLIST>(id));
    }
    return true;
}

} // namespace

void l_VynDlgMfcFolderTree::FillChildren(HTREEITEM item, IShellFolder* folder, LPCITEMIDLIST absolute) {
    if (!item || !folder || !absolute || nextItem(item, TVGN_CHILD)) return;
    const ShellRef<IMalloc> allocator = ShellAllocator();
    if (!allocator) return;
    enumerateSubFolders(folder, allocator.get(), [&](LPCITEMIDLIST id) {
        InsertFolderItem(item, folder, absolute, id, allocator.get(), TVI_LAST);
    });
}

// One enumeration: a child already there is found by its ID through an index, a
// new one goes after the last child met, and the children that were not met are
// deleted. Children, their order and the open state of those that stay are those
// of a re-synchronisation that searches the children for every entry.
void l_VynDlgMfcFolderTree::synchronizeChildren(HTREEITEM item, IShellFolder* folder,
                                                LPCITEMIDLIST absolute) {
    const ShellRef<IMalloc> allocator = ShellAllocator();
    if (!allocator) return;
    FolderChildIndex children(childrenOf(item));
    HTREEITEM position = TVI_FIRST;
    enumerateSubFolders(folder, allocator.get(), [&](LPCITEMIDLIST id) {
        HTREEITEM child = children.Meet(FirstItemBytes(id));
        if (!child) child = InsertFolderItem(item, folder, absolute, id, allocator.get(), position);
        if (child) position = child;
    });
    RemoveVanishedChildren(children.Children(), allocator.get());
}

// The children in order, each read once.
std::vector<FolderChild> l_VynDlgMfcFolderTree::childrenOf(HTREEITEM item) {
    std::vector<FolderChild> children;
    for (HTREEITEM child = nextItem(item, TVGN_CHILD); child; child = nextItem(child, TVGN_NEXT)) {
        const FolderItemData* data = dataOf(child);
        const bool keyed = data && data->relative;
        children.push_back({child, data != nullptr, keyed, keyed ? FirstItemBytes(data->relative) : ""});
    }
    return children;
}

void l_VynDlgMfcFolderTree::RemoveVanishedChildren(const std::vector<FolderChild>& children,
                                                   IMalloc* allocator) {
    for (const FolderChild& child : children) {
        if (!child.hasData || child.met) continue;
        FreeSubtree(child.item, allocator);
        releaseData(child.item, allocator);
        SendMessageW(m_hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child.item));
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

void l_VynDlgMfcFolderTree::FreeSubtree(HTREEITEM item, IMalloc* allocator) {
    for (HTREEITEM child = nextItem(item, TVGN_CHILD); child;) {
        releaseData(child, allocator);
        FreeSubtree(child, allocator);
        const HTREEITEM next = nextItem(child, TVGN_NEXT);
        SendMessageW(m_hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child));
        child = next;
    }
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
