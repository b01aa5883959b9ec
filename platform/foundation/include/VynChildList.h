#pragma once
#include <cstddef>
#include <utility>
#include <vector>

/// The children of a father, in the order they joined, where a child leaves in
/// constant time: each child keeps its place (the member `Place`), leaving puts a
/// null there, and the nulls close when the children are next read, or when more
/// than half are nulls as another joins.
template <class Child, std::size_t Child::*Place> class VynChildList {
public:
    VynChildList() = default;
    /// A copy holds no nulls, so that reading it never moves the places, which
    /// belong to the list the children joined.
    VynChildList(const VynChildList& other) : _children(other.Read()) {}
    /// As the copy: the children without nulls.
    VynChildList& operator=(const VynChildList& other) {
        if (this != &other) _children = other.Read(), _gaps = 0;
        return *this;
    }

    /// The children in the order they joined, the nulls closed first.
    const std::vector<Child*>& Read() const {
        if (_gaps) Close();
        return _children;
    }
    /// Adds `child` at the end and gives it its place.
    void Join(Child* child) {
        if (_gaps > _children.size() / 2) Close();
        child->*Place = _children.size();
        _children.push_back(child);
    }
    /// A child that is not in the list (it was taken out with the others) is left alone.
    void Leave(const Child* child) {
        const std::size_t place = child->*Place;
        if (place >= _children.size() || _children[place] != child) return;
        _children[place] = nullptr;
        ++_gaps;
        while (!_children.empty() && !_children.back()) { // the last ones leave no gap
            _children.pop_back();
            --_gaps;
        }
    }
    /// Every child, the list left empty.
    std::vector<Child*> TakeAll() {
        Read();
        return std::exchange(_children, {});
    }

private:
    void Close() const {
        std::size_t kept = 0;
        for (Child* child : _children) {
            if (!child) continue;
            child->*Place = kept;
            _children[kept++] = child;
        }
        _children.resize(kept);
        _gaps = 0;
    }

    mutable std::vector<Child*> _children;
    mutable std::size_t _gaps = 0;
};
