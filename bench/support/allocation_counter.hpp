#pragma once
// Heap allocations made by this process, counted by the replaced global operator new of
// allocation_counter.cpp (linked into the benchmark binary only).

#include <cstdint>

namespace rf::bench {

[[nodiscard]] std::uint64_t allocationCount();

// Allocations made between its construction and count().
class AllocationWindow {
public:
    AllocationWindow() : start_(allocationCount()) {}
    [[nodiscard]] std::uint64_t count() const { return allocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace rf::bench
