#pragma once
// Counts heap allocations made through operator new while armed, to show that frames running
// tweens stay off the heap.

#include <cstddef>

namespace rf::test::alloc_counter {

void arm();
// Stops counting and returns the number of allocations since arm().
std::size_t disarm();

}  // namespace rf::test::alloc_counter
