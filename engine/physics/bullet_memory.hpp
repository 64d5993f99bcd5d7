#pragma once
// Bullet's memory (its objects, shapes, contact manifolds and every list it grows) comes from
// free lists of the engine's own, in sizes of powers of two: a block Bullet lets go waits for the
// next request of its size, so once a level has been played Bullet asks the heap for nothing more,
// whatever bodies come and go. Installed before main, ahead of any Bullet object, for every world
// in the process (a bare Bullet world beside ours too).

#include <cstdint>

namespace rf::physics {

struct BulletMemoryCounts {
    std::uint64_t requests = 0;  // blocks Bullet asked for
    std::uint64_t fromHeap = 0;  // of those, the ones no free list could give (the heap's operator new)
};

// Process-wide, all threads.
[[nodiscard]] BulletMemoryCounts bulletMemoryCounts();
// Called by every world: links the allocator into any program that makes one.
void usePooledBulletMemory();

}  // namespace rf::physics
