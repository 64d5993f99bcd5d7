#include "alloc_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> armed{false};
std::atomic<std::size_t> count{0};

}  // namespace

namespace rf::test::alloc_counter {

void arm() {
    count = 0;
    armed = true;
}

std::size_t disarm() {
    armed = false;
    return count;
}

}  // namespace rf::test::alloc_counter

// Replaces the global allocation functions of the test program; array forms forward to these.
void* operator new(std::size_t size) {
    if (armed.load(std::memory_order_relaxed)) count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
