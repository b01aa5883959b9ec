#include "l_VynDlgMfcFolderTreeChildren.h"

FolderChildIndex::FolderChildIndex(std::vector<FolderChild> children) : _children(std::move(children)) {
    const FolderChild* previous = nullptr;
    for (const FolderChild& child : _children) {
        if (!child.keyed) continue;
        if (previous && !(previous->key < child.key)) _inStep = false;
        previous = &child;
    }
}

HTREEITEM FolderChildIndex::Meet(std::string_view key) {
    _inStep = _inStep && (!_hasLast || _last.compare(key) < 0);
    _hasLast = true;
    _last.assign(key);
    FolderChild* child = _inStep ? inStep(key) : lookUp(key);
    if (!child) return nullptr;
    child->met = true;
    return child->item;
}

// Children with keys below `key` are passed for good: every later key is above it.
FolderChild* FolderChildIndex::inStep(std::string_view key) {
    for (; _next < _children.size(); ++_next) {
        FolderChild& child = _children[_next];
        const int order = child.keyed ? child.key.compare(key) : -1;
        if (order == 0) return &child;
        if (order > 0) return nullptr;
    }
    return nullptr;
}

FolderChild* FolderChildIndex::lookUp(std::string_view key) {
    if (!_tableMade) {
        _tableMade = true;
        _table.reserve(_children.size());
        for (std::size_t i = 0; i < _children.size(); ++i)
            if (_children[i].keyed) _table.try_emplace(_children[i].key, i);
    }
    const auto found = _table.find(key);
    return found != _table.end() ? &_children[found->second] : nullptr;
}
