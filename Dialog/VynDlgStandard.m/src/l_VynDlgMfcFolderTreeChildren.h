#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "VynNativeTree.h"

// A child of a folder item as a re-synchronisation finds it before enumerating.
struct FolderChild {
    HTREEITEM item;
    bool hasData;
    bool keyed;           // its data has a relative ID list, whose first item's bytes are the key
    std::string_view key; // valid while the child's data lives
    bool met = false;     // met again by the enumeration
};

// Finds the children of one item by the keys of an enumeration: the first child
// with a key, as a search of the children in order would. While the children
// are in increasing key order and the keys come in increasing order too (as a
// shell that enumerates in name order makes them), it walks both in step;
// otherwise it looks keys up in a table of the children made at the first need.
class FolderChildIndex {
public:
    explicit FolderChildIndex(std::vector<FolderChild> children);
    // The first child with `key`, marked as met; null when there is none.
    HTREEITEM Meet(std::string_view key);
    const std::vector<FolderChild>& Children() const { return _children; }

private:
    FolderChild* inStep(std::string_view key);
    FolderChild* lookUp(std::string_view key);

    std::vector<FolderChild> _children;
    bool _inStep = true;
    std::size_t _next = 0; // in step: no child before it has a key above the last one met
    bool _hasLast = false;
    std::string _last; // a copy: the enumeration frees its IDs

    bool _tableMade = false;
    std::unordered_map<std::string_view, std::size_t> _table; // key: its first child
};
