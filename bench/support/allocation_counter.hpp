#pragma once
// Heap allocations made by this process, counted by the replaced global operator new of
// allocation_counter.cpp (linked into the benchmark binary only), and Bullet's own, counted
// through the allocator hook Bullet offers.

#include <cstdint>

namespace rf::bench {

[[nodiscard]] std::uint64_t allocationCount();
[[nodiscard]] std::uint64_t bulletAllocationCount();

// Allocations made between its construction and count() / bulletCount().
class AllocationWindow {
public:
    AllocationWindow() : start_(allocationCount()), bulletStart_(bulletAllocationCount()) {}
    [[nodiscard]] std::uint64_t count() const { return allocationCount() - start_; }
    [[nodiscard]] std::uint64_t bulletCount() const { return bulletAllocationCount() - bulletStart_; }

private:
    std::uint64_t start_;
    std::uint64_t bulletStart_;
};

}  // namespace rf::bench
