#include "ecs/framework/Table.h"

#include <algorithm>
#include <new>
#include <sys/mman.h>

namespace ecs {
namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t AlignmentFor(std::size_t bytes, std::size_t alignment) {
    return bytes >= kHugePage ? std::max(kHugePage, alignment) : alignment;
}
} // namespace

void* AllocateTable(std::size_t bytes, std::size_t alignment) {
    const std::size_t align = AlignmentFor(bytes, alignment);
    if (align <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(bytes);
    void* p = ::operator new (bytes, std::align_val_t{align});
    // Advice only: where the kernel declines, the table simply stays on small pages.
    if (align >= kHugePage) madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}

// Unsized deletes: clang does not declare the sized ones unless sized deallocation is switched on.
void FreeTable(void* p, std::size_t bytes, std::size_t alignment) noexcept {
    const std::size_t align = AlignmentFor(bytes, alignment);
    if (align <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        ::operator delete(p);
    else
        ::operator delete (p, std::align_val_t{align});
}

} // namespace ecs
