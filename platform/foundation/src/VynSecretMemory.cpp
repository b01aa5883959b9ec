#include "VynSecretMemory.h"

#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

std::size_t pagesFor(std::size_t bytes) {
    static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

} // namespace

// Locking may be refused (a limit on locked memory): the pages still stay out of
// core dumps.
void* VynSecretAllocate(std::size_t bytes) {
    if (bytes == 0) return nullptr;
    const std::size_t length = pagesFor(bytes);
    void* memory = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    madvise(memory, length, MADV_DONTDUMP);
    mlock(memory, length);
    return memory;
}

void VynSecretFree(void* memory, std::size_t bytes) {
    if (!memory) return;
    const std::size_t length = pagesFor(bytes);
    explicit_bzero(memory, length);
    munlock(memory, length);
    munmap(memory, length);
}
