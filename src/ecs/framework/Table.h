#pragma once
#include <cstddef>
#include <new>
#include <vector>

namespace ecs {

// Per-entity tables of a big world are read at random (a handle's component, a destroy in any
// order); on 4 KiB pages almost every such read would miss the TLB as well as the cache. So a
// table of 2 MiB or more starts on a 2 MiB boundary and is offered to the kernel for huge pages.
void* AllocateTable(std::size_t bytes, std::size_t alignment);
void FreeTable(void* p, std::size_t bytes, std::size_t alignment) noexcept;

template <class T> struct TableAllocator {
    using value_type = T;
    TableAllocator() = default;
    template <class U> TableAllocator(const TableAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateTable(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeTable(p, n * sizeof(T), alignof(T)); }
    friend bool operator==(const TableAllocator&, const TableAllocator&) { return true; }
};

template <class T> using Table = std::vector<T, TableAllocator<T>>;

} // namespace ecs
