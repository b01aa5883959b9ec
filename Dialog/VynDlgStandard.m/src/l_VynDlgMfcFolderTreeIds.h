#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

#include "VynNativeShell.h"

// Item ID lists as the folder tree handles them: runs of items, each starting with
// its 16-bit byte count, ended by a count of 0. Sizes are counted in std::size_t
// so that no list is ever cut short. Every list made here comes from `allocator`,
// zero-filled; null when the allocation fails or an argument is missing.
std::size_t IdListSize(LPCITEMIDLIST list); // without the terminator
std::size_t IdListItemCount(LPCITEMIDLIST list);
LPITEMIDLIST CopyIdList(LPCITEMIDLIST list, IMalloc* allocator);
LPITEMIDLIST ConcatenateIdLists(LPCITEMIDLIST first, LPCITEMIDLIST second, IMalloc* allocator);
LPITEMIDLIST IdListItem(LPCITEMIDLIST list, std::size_t index, IMalloc* allocator); // a one-item list
// Whether the first items of two lists have the same count and the same bytes.
bool SameFirstItem(LPCITEMIDLIST first, LPCITEMIDLIST second);
// The bytes of the first item after its count: the key of a child among its siblings.
std::string_view FirstItemBytes(LPCITEMIDLIST list);

// Shell objects and lists released on every path out of a scope.
struct ReleaseShellObject {
    void operator()(IUnknown* object) const {
        if (object) object->Release();
    }
};
template <class Object> using ShellRef = std::unique_ptr<Object, ReleaseShellObject>;

struct FreeIdList {
    IMalloc* allocator;
    void operator()(ITEMIDLIST* list) const { allocator->Free(list); }
};
using IdListRef = std::unique_ptr<ITEMIDLIST, FreeIdList>;

// The shell allocator, or null.
ShellRef<IMalloc> ShellAllocator();
