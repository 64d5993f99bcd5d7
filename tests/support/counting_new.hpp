#pragma once
// Heap allocations made by this process, counted by the global operator new that counting_new.cpp
// replaces (in a program that links rf_counting_new: a test of its own or the benchmarks). Every
// form of new counts once, Bullet's among them, since its free lists
// (engine/physics/bullet_memory.hpp) take from operator new when they have nothing to give.

#include <cstdint>

namespace rf::test {

[[nodiscard]] std::uint64_t allocationCount();

// The allocations made between its construction and count(), on any thread.
class AllocationWindow {
public:
    AllocationWindow() : start_(allocationCount()) {}
    [[nodiscard]] std::uint64_t count() const { return allocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace rf::test
