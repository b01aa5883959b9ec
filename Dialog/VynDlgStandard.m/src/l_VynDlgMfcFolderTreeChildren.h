#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "VynNativeTree.h"

// The children of a folder item in tree order, each with its key (the bytes of its
// relative ID list's first item), all in one block: a re-synchronisation reads
// them in sequence, with no message to the tree and no visit to their data. An
// item starts with no children, as its table does; a table that is no longer
// known (the children were changed from outside) is read from the tree instead.
class FolderChildren {
public:
    void Append(HTREEITEM item, std::string_view key);
    std::size_t Size() const { return _entries.size(); }
    HTREEITEM Item(std::size_t i) const { return _entries[i].item; }
    std::string_view Key(std::size_t i) const {
        return std::string_view(_keys).substr(_entries[i].offset, _entries[i].length);
    }
    bool Known() const { return _known; }
    void Forget(); // the tree's children are no longer those of the table
    void Clear();  // known to have no children

private:
    struct Entry {
        HTREEITEM item;
        std::size_t offset, length; // of the key in _keys
    };
    std::vector<Entry> _entries;
    std::string _keys;
    bool _known = true;
};

// Finds the children of one item by the keys of an enumeration: the first child
// with a key, as a search of the children in order would. While the children
// are in increasing key order and the keys come in increasing order too (as a
// shell that enumerates in name order makes them), it walks both in step;
// otherwise it looks keys up in a table of the children made at the first need.
class FolderChildIndex {
public:
    explicit FolderChildIndex(const FolderChildren& children);
    // The first child with `key`, marked as met; null when there is none.
    HTREEITEM Meet(std::string_view key);
    // Whether every key so far came in step: the children met and those inserted
    // after them are then in the enumeration's order.
    bool InStep() const { return _inStep; }
    std::vector<HTREEITEM> Unmet() const;

private:
    std::size_t inStep(std::string_view key);
    std::size_t lookUp(std::string_view key);

    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    const FolderChildren& _children;
    std::vector<bool> _met;
    bool _inStep = true;
    std::size_t _next = 0; // in step: no child before it has a key above the last one met
    bool _hasLast = false;
    std::string_view _last; // the enumeration keeps its items while it lasts

    bool _tableMade = false;
    std::unordered_map<std::string_view, std::size_t> _table; // key: its first child
};
