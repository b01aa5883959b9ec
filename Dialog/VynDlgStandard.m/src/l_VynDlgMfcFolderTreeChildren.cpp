/*
 * Records a folder item's children with their keys packed in one string, then matches them to an
 * enumeration's keys. Matching walks the table in step while both sides strictly increase, then
 * falls back to a hash table. The index only views the table, which must stay unchanged meanwhile.
 */
#include "l_VynDlgMfcFolderTreeChildren.h"

void FolderChildren::Append(HTREEITEM item, std::string_view key) {
    // The block's size before the append is the key's offset: after keys of 3 and 5 bytes, the
    // next starts at 8.
    _entries.push_back({item, _keys.size(), key.size()});
    _keys.append(key);
    _known = true;
}

void FolderChildren::Forget() {
    Clear();
    _known = false;
}

void FolderChildren::Clear() {
    _entries.clear();
    _keys.clear();
    _known = true;
}

FolderChildIndex::FolderChildIndex(const FolderChildren& children)
    : _children(children), _met(children.Size(), false) {
    for (std::size_t i = 1; i < children.Size() && _inStep; ++i)
        _inStep = children.Key(i - 1) < children.Key(i);
}

HTREEITEM FolderChildIndex::Meet(std::string_view key) {
    // An equal key also ends the step, and nothing restores it.
    _inStep = _inStep && (!_hasLast || _last.compare(key) < 0);
    _hasLast = true;
    _last = key;
    const std::size_t child = _inStep ? inStep(key) : lookUp(key);
    if (child == none) return nullptr;
    _met[child] = true;
    return _children.Item(child);
}

// Children with keys below `key` are passed for good: every later key is above it.
std::size_t FolderChildIndex::inStep(std::string_view key) {
    for (; _next < _children.Size(); ++_next) {
        const int order = _children.Key(_next).compare(key);
        if (order == 0) return _next;
        if (order > 0) return none;
    }
    return none;
}

std::size_t FolderChildIndex::lookUp(std::string_view key) {
    if (!_tableMade) {
        _tableMade = true;
        _table.reserve(_children.Size());
        // A repeated key keeps its first child, since try_emplace does not overwrite.
        for (std::size_t i = 0; i < _children.Size(); ++i)
            _table.try_emplace(_children.Key(i), i);
    }
    const auto found = _table.find(key);
    return found != _table.end() ? found->second : none;
}

std::vector<HTREEITEM> FolderChildIndex::Unmet() const {
    std::vector<HTREEITEM> unmet;
    for (std::size_t i = 0; i < _children.Size(); ++i)
        if (!_met[i]) unmet.push_back(_children.Item(i));
    return unmet;
}
