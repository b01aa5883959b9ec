#pragma once
#include <vector>

#include "VynNativeShell.h"
#include "VynNativeTree.h"
#include "l_VynDlgMfcFolderTreeChildren.h"

class l_VynDlgFolderTree;

// What every item of the folder tree holds in its lParam. The record comes from
// the ordinary heap, its ID lists from the shell allocator.
struct FolderItemData {
    LPITEMIDLIST relative;      // the folder's own one-item list below its parent folder
    LPITEMIDLIST absolute;      // its full list from the Desktop
    IShellFolder* parentFolder; // the folder that enumerated it (one reference); null for the Desktop
    FolderChildren children;    // its children with their keys, kept by every fill and re-synchronisation
};

// The native tree behind VynDlgFolderTree: the folders of the shell namespace
// below one Desktop root. A folder's sub-folders are enumerated when it is first
// opened and re-synchronised with the file system when it is clicked while
// collapsed; items keep the order of the shell's enumeration. Every left press and
// key press is told to the letter once the tree has processed it.
class l_VynDlgMfcFolderTree : public CTreeCtrl {
    VYN_NATIVE_DECLARE_RUNTIME_CLASS(l_VynDlgMfcFolderTree)
public:
    explicit l_VynDlgMfcFolderTree(l_VynDlgFolderTree* letter);
    ~l_VynDlgMfcFolderTree() override;

    void InitializeTree(); // the Desktop root alone, selected and expanded
    // Opens the tree down to the folder of `path` and selects it (for a file, the
    // folder that holds it); selects nothing when there is no such folder.
    void SelectPath(LPCWSTR path);
    // Writes the selected folder's path into `buffer` (MAX_PATH wide characters);
    // FALSE, and nothing written, without a selected folder whose path fits.
    BOOL GetSelectedPath(LPWSTR buffer);
    void DeleteAllFolderItems(); // every item with its data

    void FillChildren(HTREEITEM item, IShellFolder* folder, LPCITEMIDLIST absolute);
    // The new item, or null when nothing was inserted.
    HTREEITEM InsertFolderItem(HTREEITEM parent, IShellFolder* folder, LPCITEMIDLIST parentAbsolute,
                               LPCITEMIDLIST relative, IMalloc* allocator, HTREEITEM insertAfter);
    void ExpandItem(HTREEITEM item, UINT code);
    void RefreshChildren(HTREEITEM item);
    bool FindChildItem(HTREEITEM parent, IShellFolder* folder, LPCITEMIDLIST id, HTREEITEM* found);
    // Deletes children that were not met again, with their data.
    void RemoveVanishedChildren(const std::vector<HTREEITEM>& children, IMalloc* allocator);
    void FreeSubtree(HTREEITEM item, IMalloc* allocator);

protected:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;

private:
    struct Described; // an item's insertion record with its text
    void describe(LPCITEMIDLIST absolute, IShellFolder* parentFolder, LPCITEMIDLIST relative, Described& out);
    HTREEITEM insertItem(HTREEITEM parent, HTREEITEM insertAfter, FolderItemData* data);
    void insertRoot();
    void resetImageList();
    void synchronizeChildren(HTREEITEM item, IShellFolder* folder, LPCITEMIDLIST absolute);
    bool walkTo(LPCWSTR path);
    HTREEITEM findOrSynchronize(HTREEITEM parent, IShellFolder* folder, LPCITEMIDLIST id);
    static bool isFile(IShellFolder* folder, LPCITEMIDLIST id);
    void select(HTREEITEM item);
    HTREEITEM insertChild(HTREEITEM parent, IShellFolder* folder, LPCITEMIDLIST parentAbsolute,
                          LPCITEMIDLIST relative, IMalloc* allocator, HTREEITEM insertAfter);
    FolderChildren childrenOf(HTREEITEM item);
    IShellFolder* ownFolder(const FolderItemData& data);
    FolderItemData* dataOf(HTREEITEM item);
    UINT stateOf(HTREEITEM item, UINT mask);
    HTREEITEM nextItem(HTREEITEM item, WPARAM code);
    void releaseData(HTREEITEM item, IMalloc* allocator);
    void setRedraw(BOOL on);
    void adviseLetter();

    l_VynDlgFolderTree* _letter;
    HIMAGELIST _systemImageList = nullptr;
    CImageList* _imageList = nullptr;
    int _imageCount = 0;
};
