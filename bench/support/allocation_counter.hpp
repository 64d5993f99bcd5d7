#pragma once
// Heap allocations made by this process, counted by the tests' replaced global operator new
// (tests/support/counting_new.hpp, linked into the benchmark binary): Bullet's among them, since
// its free lists (engine/physics/bullet_memory.hpp) take from operator new. Also the blocks Bullet
// asked of those lists, whether or not the heap was asked.

#include <cstdint>

#include "engine/physics/bullet_memory.hpp"
#include "tests/support/counting_new.hpp"

namespace rf::bench {

// Allocations made between its construction and count() / bulletRequests().
class AllocationWindow {
public:
    AllocationWindow() : bulletStart_(physics::bulletMemoryCounts().requests) {}
    [[nodiscard]] std::uint64_t count() const { return heap_.count(); }
    [[nodiscard]] std::uint64_t bulletRequests() const {
        return physics::bulletMemoryCounts().requests - bulletStart_;
    }

private:
    test::AllocationWindow heap_;
    std::uint64_t bulletStart_;
};

}  // namespace rf::bench
