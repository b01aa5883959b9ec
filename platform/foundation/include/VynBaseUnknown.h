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
    VynBaseUnknown(const VynBaseUnknown&) = default;
    VynBaseUnknown& operator=(const VynBaseUnknown&) = default;
    virtual ~VynBaseUnknown() = default;

    static void* operator new(std::size_t size) noexcept;
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block) noexcept;

    static const char* ClassName();
    static VynMetaClass* MetaObject();
    virtual const char* IsA() const;
    virtual VynMetaClass* GetMetaObject() const;
    virtual int IsAKindOf(const char* name) const;
};

/// The foundation allocator. A null result means that the allocation failed.
void* VynAllocate(std::size_t size) noexcept;
void VynFree(void* block) noexcept;
/// Number of blocks allocated by VynAllocate and not yet freed.
long VynLiveBlockCount() noexcept;
/// Makes the next `count` allocations fail (tests use it to exercise failure paths).
void VynFailNextAllocations(int count) noexcept;
