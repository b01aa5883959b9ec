#pragma once
#include <cstddef>
#include <string_view>
#include <utility>

/// Storage for secrets such as passwords: whole pages kept out of core dumps and,
/// where the system allows it, locked out of swap, overwritten with zeros before
/// they are given back.
void* VynSecretAllocate(std::size_t bytes);          ///< null when the system has no memory left
void VynSecretFree(void* memory, std::size_t bytes); ///< wipes and gives back what VynSecretAllocate gave

/// Overwrites the whole capacity of `text` (a standard string) with zeros through
/// stores the compiler cannot drop, then empties it.
template <class String> void VynWipe(String& text) {
    text.resize(text.capacity());
    volatile auto* unit = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        unit[i] = 0;
    text.clear();
}

/// Units of text in secret storage. Copies are secret too; an allocation that fails
/// leaves the text empty.
template <class Unit> class VynSecretUnits {
public:
    VynSecretUnits() = default;
    /// A secret copy of `units`.
    explicit VynSecretUnits(std::basic_string_view<Unit> units) { Replace(0, 0, units); }
    /// @{
    /// Copies are secret copies; moves hand the storage over.
    VynSecretUnits(const VynSecretUnits& other) : VynSecretUnits(other.View()) {}
    VynSecretUnits& operator=(const VynSecretUnits& other) {
        if (this != &other) *this = VynSecretUnits(other);
        return *this;
    }
    VynSecretUnits(VynSecretUnits&& other) noexcept { Swap(other); }
    VynSecretUnits& operator=(VynSecretUnits&& other) noexcept {
        Swap(other);
        return *this;
    }
    /// @}
    /// Wipes and gives back the storage.
    ~VynSecretUnits() { VynSecretFree(_units, _capacity * sizeof(Unit)); }

    /// The units, valid until the text changes.
    std::basic_string_view<Unit> View() const { return {_units, _size}; }
    /// The units followed by a zero.
    const Unit* CString() const { return _units ? _units : &terminator; }
    /// The units, to be written in place; null for an empty text.
    Unit* Data() { return _units; }
    /// Replaces `length` units from `start` (both within the text) by `with`, which
    /// may lie in this text: the result is made in new storage, the old one wiped.
    void Replace(std::size_t start, std::size_t length, std::basic_string_view<Unit> with) {
        const std::size_t size = _size - length + with.size();
        VynSecretUnits result;
        if (size > 0) result._units = static_cast<Unit*>(VynSecretAllocate((size + 1) * sizeof(Unit)));
        if (!result._units) return Swap(result);
        result._capacity = size + 1;
        result._size = size;
        const std::basic_string_view<Unit> old = View();
        Unit* to = result._units;
        to = Copy(old.substr(0, start), to);
        to = Copy(with, to);
        Copy(old.substr(start + length), to);
        Swap(result);
    }

private:
    static constexpr Unit terminator = 0;
    static Unit* Copy(std::basic_string_view<Unit> units, Unit* to) {
        for (const Unit unit : units)
            *to++ = unit;
        return to;
    }
    void Swap(VynSecretUnits& other) noexcept {
        std::swap(_units, other._units);
        std::swap(_size, other._size);
        std::swap(_capacity, other._capacity);
    }

    Unit* _units = nullptr; ///< zero-filled pages: the unit after the text is 0
    std::size_t _size = 0;
    std::size_t _capacity = 0; ///< units, the terminator included
};
