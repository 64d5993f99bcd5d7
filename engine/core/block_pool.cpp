/*
 * Rounds requests of up to kLargest bytes up to a multiple of kGranule and keeps one free list per
 * multiple. A request pops the head of its list or falls back to the heap, and a release pushes
 * the block back. Blocks carry no header, so release must be given the size that was allocated.
 */
#include "engine/core/block_pool.hpp"

#include <array>
#include <cassert>
#include <new>

namespace rf::pool {
namespace {

constexpr std::size_t kClasses = kLargest / kGranule;

struct FreeBlock {
    FreeBlock* next;
};

// Sizes 1 to 16 give class 0, 17 gives 32 / 16 - 1 = 1, and 1024 gives 63; 0 would wrap round, so
// callers raise it to 1.
std::size_t classOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
std::size_t blockSize(std::size_t size) { return (classOf(size) + 1) * kGranule; }

struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};
    FreeLists() = default;
    FreeLists(const FreeLists&) = delete;
    FreeLists& operator=(const FreeLists&) = delete;
    ~FreeLists();
};

// Set once the thread's lists are gone (a block freed by a later destructor goes to the heap).
thread_local bool listsGone = false;
thread_local FreeLists lists;

FreeLists::~FreeLists() {
    listsGone = true;
    for (std::size_t c = 0; c < kClasses; ++c) {
        while (FreeBlock* b = heads[c]) {
            heads[c] = b->next;
            ::operator delete(b, (c + 1) * kGranule);
        }
    }
}

}  // namespace

void* allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargest || listsGone) return ::operator new(size > kLargest ? size : blockSize(size));
    FreeBlock*& head = lists.heads[classOf(size)];
    if (FreeBlock* b = head) {
        head = b->next;
        return b;
    }
    return ::operator new(blockSize(size));
}

void release(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (size == 0) size = 1;
    if (size > kLargest || listsGone) {
        ::operator delete(block, size > kLargest ? size : blockSize(size));
        return;
    }
    FreeBlock*& head = lists.heads[classOf(size)];
    // The link is written into the freed block itself, so the lists need no memory of their own.
    head = ::new (block) FreeBlock{head};
}

}  // namespace rf::pool
