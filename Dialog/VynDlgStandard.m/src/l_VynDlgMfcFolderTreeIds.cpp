/*
 * Measures, copies, joins and takes apart item ID lists by following each item's byte count to the
 * next item. The functions that make a list measure first, allocate that size plus a terminator,
 * then copy the items over zeroed memory. The caller owns the result and frees it with the same
 * allocator.
 */
#include "l_VynDlgMfcFolderTreeIds.h"

#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t terminator = sizeof(USHORT);

const BYTE* bytesOf(LPCITEMIDLIST list) { return reinterpret_cast<const BYTE*>(list); }

// Copied bytewise because an item of odd length leaves the next count at an odd address.
USHORT countAt(const BYTE* item) {
    USHORT count;
    std::memcpy(&count, item, sizeof count);
    return count;
}

// The next item; a count too small to hold itself ends the list.
const BYTE* nextItem(const BYTE* item) { return item + countAt(item); }
// Counts 0 and 1 both end a list; stepping by a count of 0 would keep a walk on the same item
// forever.
bool isEnd(const BYTE* item) { return countAt(item) < sizeof(USHORT); }

LPITEMIDLIST allocateZeroed(std::size_t size, IMalloc* allocator) {
    void* block = allocator ? allocator->Alloc(size) : nullptr;
    if (block) std::memset(block, 0, size);
    return static_cast<LPITEMIDLIST>(block);
}

} // namespace

// Items of 4 and 6 bytes give 10, so their copy takes 12 with the terminator.
std::size_t IdListSize(LPCITEMIDLIST list) {
    std::size_t size = 0;
    for (const BYTE* item = bytesOf(list); list && !isEnd(item); item = nextItem(item))
        size += countAt(item);
    return size;
}

std::size_t IdListItemCount(LPCITEMIDLIST list) {
    std::size_t count = 0;
    for (const BYTE* item = bytesOf(list); list && !isEnd(item); item = nextItem(item))
        ++count;
    return count;
}

LPITEMIDLIST CopyIdList(LPCITEMIDLIST list, IMalloc* allocator) {
    if (!list) return nullptr;
    const std::size_t size = IdListSize(list);
    LPITEMIDLIST copy = allocateZeroed(size + terminator, allocator);
    if (copy) std::memcpy(copy, list, size); // the zero fill is the terminator
    return copy;
}

LPITEMIDLIST ConcatenateIdLists(LPCITEMIDLIST first, LPCITEMIDLIST second, IMalloc* allocator) {
    if (!first || !second) return nullptr;
    const std::size_t firstSize = IdListSize(first), secondSize = IdListSize(second);
    LPITEMIDLIST joined = allocateZeroed(firstSize + secondSize + terminator, allocator);
    if (!joined) return nullptr;
    std::memcpy(joined, first, firstSize);
    // Starts where the first list's terminator would stand, so the two runs form one list.
    std::memcpy(reinterpret_cast<BYTE*>(joined) + firstSize, second, secondSize);
    return joined;
}

LPITEMIDLIST IdListItem(LPCITEMIDLIST list, std::size_t index, IMalloc* allocator) {
    if (!list) return nullptr;
    const BYTE* item = bytesOf(list);
    for (std::size_t i = 0; i < index && !isEnd(item); ++i)
        item = nextItem(item);
    if (isEnd(item)) return nullptr;
    LPITEMIDLIST one = allocateZeroed(countAt(item) + terminator, allocator);
    if (one) std::memcpy(one, item, countAt(item));
    return one;
}

std::string_view FirstItemBytes(LPCITEMIDLIST list) {
    if (!list || isEnd(bytesOf(list))) return {};
    const BYTE* item = bytesOf(list);
    // The view points into the list and is valid only while the list lives; the end check above
    // keeps the length from wrapping below zero.
    return {reinterpret_cast<const char*>(item) + sizeof(USHORT), countAt(item) - sizeof(USHORT)};
}

bool SameFirstItem(LPCITEMIDLIST first, LPCITEMIDLIST second) {
    if (!first || !second || isEnd(bytesOf(first)) || isEnd(bytesOf(second))) return false;
    return FirstItemBytes(first) == FirstItemBytes(second);
}

ShellRef<IMalloc> ShellAllocator() {
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator))) return nullptr;
    // The holder takes over the reference that SHGetMalloc returned, without adding one.
    return ShellRef<IMalloc>(allocator);
}
