#pragma once
#include <cstddef>
#include <new>

class VynMetaClass;

/// Root of the object model. Every foundation object is allocated through the
/// foundation allocator, which counts the blocks that are alive so that tests can
/// assert that nothing leaked. operator new never throws: when the allocation fails
/// the new-expression yields null and no constructor runs.
class VynBaseUnknown {
public:
    VynBaseUnknown() = default;
    /// @{
    /// Copies are member-wise.
    VynBaseUnknown(const VynBaseUnknown&) = default;
    VynBaseUnknown& operator=(const VynBaseUnknown&) = default;
    /// @}
    virtual ~VynBaseUnknown() = default;

    /// @{
    /// Allocates from the foundation allocator; null when the allocation fails.
    static void* operator new(std::size_t size) noexcept;
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    /// @}
    /// Gives a block back to the foundation allocator.
    static void operator delete(void* block) noexcept;

    /// "VynBaseUnknown": the class's name.
    static const char* ClassName();
    /// The class's descriptor.
    static VynMetaClass* MetaObject();
    /// The name of the object's own class.
    virtual const char* IsA() const;
    /// The descriptor of the object's own class.
    virtual VynMetaClass* GetMetaObject() const;
    /// Non-zero when the object's class or one of its bases is named `name`.
    virtual int IsAKindOf(const char* name) const;
};

/// The foundation allocator. A null result means that the allocation failed.
void* VynAllocate(std::size_t size) noexcept;
void VynFree(void* block) noexcept; ///< gives back a block of VynAllocate (null: nothing)
/// Number of blocks allocated by VynAllocate and not yet freed.
long VynLiveBlockCount() noexcept;
/// Makes the next `count` allocations fail (tests use it to exercise failure paths).
void VynFailNextAllocations(int count) noexcept;
