#pragma once
#include <vector>

#include "VynUnicodeString.h"

/// An ordered list of texts with positions from 1. A position outside 1..Size() is
/// ignored by every operation; operator[] then gives an empty text (writing to it
/// changes nothing in the list). Locate reads a start below 1 as 1.
class VynListValVynUnicodeString {
public:
    /// The number of texts.
    int Size() const;
    /// @{
    /// The text at `position` (from 1); an empty text outside the list.
    VynUnicodeString& operator[](int position);
    const VynUnicodeString& operator[](int position) const;
    /// @}
    /// Adds `value` at the end.
    void Append(const VynUnicodeString& value);
    int Locate(const VynUnicodeString& value, int start = 1) const; ///< position, or 0 when absent
    int RemoveValue(const VynUnicodeString& value);                 ///< first equal entry; 1 when removed
    /// Removes the text at `position`; nothing outside the list.
    void RemovePosition(int position);
    /// Removes every text.
    void RemoveAll();
    void RemoveDuplicates(); ///< keeps the first of equal entries, in order

private:
    bool Contains(int position) const;

    std::vector<VynUnicodeString> _values;
    VynUnicodeString _outOfRange;
};
