/*
 * Gives foundation objects their allocation and root class identity. The class operators new and
 * delete go through VynAllocate and VynFree, which count live blocks and can simulate running out
 * of memory.
 */
#include "VynBaseUnknown.h"

#include <cstdlib>

#include "VynMetaClass.h"

namespace {
// The UI thread is the only one that allocates foundation objects, so plain
// counters suffice.
long liveBlocks = 0;
int failuresToInject = 0;
} // namespace

void* VynAllocate(std::size_t size) noexcept {
    if (failuresToInject > 0) {
        --failuresToInject;
        return nullptr;
    }
    // malloc(0) may return null, which callers would take for a failed allocation.
    void* block = std::malloc(size ? size : 1);
    if (block) ++liveBlocks;
    return block;
}

void VynFree(void* block) noexcept {
    if (!block) return;
    --liveBlocks;
    std::free(block);
}

long VynLiveBlockCount() noexcept { return liveBlocks; }

// A count of 2 makes the next two allocations return null; zero or less cancels failures still
// pending.
void VynFailNextAllocations(int count) noexcept { failuresToInject = count > 0 ? count : 0; }

// Being noexcept, a null result makes the new expression yield null without running the
// constructor.
void* VynBaseUnknown::operator new(std::size_t size) noexcept { return VynAllocate(size); }

void* VynBaseUnknown::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return VynAllocate(size);
}

void VynBaseUnknown::operator delete(void* block) noexcept { VynFree(block); }

const char* VynBaseUnknown::ClassName() { return MetaObject()->ClassNameText; }

VynMetaClass* VynBaseUnknown::MetaObject() {
    // The static local looks the descriptor up once, on first use.
    static VynMetaClass* const descriptor =
        fct_RetrieveMetaObject("VynBaseUnknown", VynTypeOfClassImplementation, nullptr, "VynNull",
                               "Foundation", sizeof(VynBaseUnknown));
    return descriptor;
}

const char* VynBaseUnknown::IsA() const { return ClassName(); }

VynMetaClass* VynBaseUnknown::GetMetaObject() const { return MetaObject(); }

int VynBaseUnknown::IsAKindOf(const char* name) const { return MetaObject()->IsAKindOf(name); }
