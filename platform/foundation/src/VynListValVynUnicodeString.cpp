/*
 * Keeps strings in a vector but numbers them from 1, which leaves 0 free to mean "not found".
 * Contains is the single range test behind both index operators and RemovePosition, so a bad
 * position reads as an empty string and removes nothing.
 */
#include "VynListValVynUnicodeString.h"

#include <algorithm>
#include <unordered_set>

namespace {
const VynUnicodeString kEmpty;
}

bool VynListValVynUnicodeString::Contains(int position) const { return position >= 1 && position <= Size(); }

int VynListValVynUnicodeString::Size() const { return static_cast<int>(_values.size()); }

// Writes through the reference for a bad position land in the scratch value and never reach the
// list.
VynUnicodeString& VynListValVynUnicodeString::operator[](int position) {
    if (Contains(position)) return _values[position - 1];
    // A caller may have written into the scratch value through an earlier reference.
    _outOfRange = VynUnicodeString();
    return _outOfRange;
}

const VynUnicodeString& VynListValVynUnicodeString::operator[](int position) const {
    return Contains(position) ? _values[position - 1] : kEmpty;
}

void VynListValVynUnicodeString::Append(const VynUnicodeString& value) { _values.push_back(value); }

int VynListValVynUnicodeString::Locate(const VynUnicodeString& value, int start) const {
    // A start below 1 searches from the first element.
    for (int position = std::max(start, 1); position <= Size(); ++position) {
        if (_values[position - 1] == value) return position;
    }
    return 0;
}

int VynListValVynUnicodeString::RemoveValue(const VynUnicodeString& value) {
    const int position = Locate(value);
    // When nothing was found this passes 0, which RemovePosition ignores.
    RemovePosition(position);
    return position != 0;
}

void VynListValVynUnicodeString::RemovePosition(int position) {
    if (Contains(position)) _values.erase(_values.begin() + (position - 1));
}

void VynListValVynUnicodeString::RemoveAll() { _values.clear(); }

void VynListValVynUnicodeString::RemoveDuplicates() {
    // Hashing the contents keeps this linear; the views point into _values, which
    // lives until the swap.
    std::unordered_set<std::u16string_view> seen;
    std::vector<VynUnicodeString> kept;
    for (const VynUnicodeString& value : _values) {
        // The first of equal values stays, in its old order: a, b, a becomes a, b.
        if (seen.insert(value.View()).second) kept.push_back(value);
    }
    _values.swap(kept);
}
