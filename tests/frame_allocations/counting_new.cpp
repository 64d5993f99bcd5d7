/*
 * Replaces the program's global new and delete with malloc and free, counting calls to new while a
 * CountingAllocations has the switch on. Switch and total are shared, so a second object alive at
 * once would restart the count.
 */
#include "counting_new.hpp"

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
std::uint64_t counted = 0;

void* allocate(std::size_t size) {
    if (counting) ++counted;
    // malloc(0) may return null, which would be mistaken for running out of memory.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace rf::test {

CountingAllocations::CountingAllocations() {
    counted = 0;
    counting = true;
}

CountingAllocations::~CountingAllocations() { counting = false; }

std::uint64_t CountingAllocations::count() const { return counted; }

}  // namespace rf::test

// The game uses no over-aligned types, so the plain forms are the ones to replace.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
