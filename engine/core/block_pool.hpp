#pragma once
// Small blocks for what comes and goes while the game plays (components, timed sequences' frames,
// the tokens behind Refs, a body's lists): a freed block waits on the free list of its size and
// serves the next request of that size, so a game that has warmed up allocates nothing from the
// heap. Blocks above kLargest go to the heap as usual. The lists are per thread; a block freed on
// another thread than the one that took it simply joins that thread's list.

#include <cstddef>
#include <memory>

namespace rf::pool {

inline constexpr std::size_t kGranule = 16;
inline constexpr std::size_t kLargest = 1024;

[[nodiscard]] void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

// A standard allocator on the pool, for containers and shared tokens.
template <typename T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <typename U>
    Allocator(const Allocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)
    [[nodiscard]] T* allocate(std::size_t n) { return static_cast<T*>(pool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool::release(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

// Gives a class operator new and delete on the pool: class Slot : public Pooled {...}.
struct Pooled {
    static void* operator new(std::size_t size) { return pool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { pool::release(block, size); }
};

}  // namespace rf::pool
