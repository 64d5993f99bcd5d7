#pragma once
// Heap allocations made by this process, counted by the replaced global operator new of
// allocation_counter.cpp (linked into the benchmark binary only): Bullet's among them, since its
// free lists (engine/physics/bullet_memory.hpp) take from operator new. Also the blocks Bullet
// asked of those lists, whether or not the heap was asked.

#include <cstdint>

namespace rf::bench {

[[nodiscard]] std::uint64_t allocationCount();
[[nodiscard]] std::uint64_t bulletRequestCount();

// Allocations made between its construction and count() / bulletRequests().
class AllocationWindow {
public:
    AllocationWindow() : start_(allocationCount()), bulletStart_(bulletRequestCount()) {}
    [[nodiscard]] std::uint64_t count() const { return allocationCount() - start_; }
    [[nodiscard]] std::uint64_t bulletRequests() const { return bulletRequestCount() - bulletStart_; }

private:
    std::uint64_t start_;
    std::uint64_t bulletStart_;
};

}  // namespace rf::bench
