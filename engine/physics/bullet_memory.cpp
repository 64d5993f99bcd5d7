#include "engine/physics/bullet_memory.hpp"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <new>

namespace rf::physics {
namespace {

// Classes of 2^5 to 2^27 bytes, header included; larger blocks come and go on the heap.
constexpr int kSmallestClass = 5;
constexpr int kLargestClass = 27;
constexpr int kClasses = kLargestClass - kSmallestClass + 1;
constexpr unsigned kUnpooled = 0xFFu;
// Before every block: its class, keeping the block behind it aligned as the heap's are.
constexpr std::size_t kHeader = alignof(std::max_align_t);

struct FreeBlock {
    FreeBlock* next;
};

std::atomic<std::uint64_t> requests{0};
std::atomic<std::uint64_t> fromHeap{0};

struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};
    FreeLists() = default;
    FreeLists(const FreeLists&) = delete;
    FreeLists& operator=(const FreeLists&) = delete;
    ~FreeLists();
};

// As the engine's block pool: lists per thread; a block freed on another thread joins that
// thread's list, and once a thread's lists are gone its frees go straight to the heap.
thread_local bool listsGone = false;
thread_local FreeLists lists;

std::size_t classBytes(int c) { return std::size_t{1} << (c + kSmallestClass); }

FreeLists::~FreeLists() {
    listsGone = true;
    for (int c = 0; c < kClasses; ++c) {
        while (FreeBlock* b = heads[static_cast<std::size_t>(c)]) {
            heads[static_cast<std::size_t>(c)] = b->next;
            ::operator delete(b, classBytes(c));
        }
    }
}

int classOf(std::size_t bytes) {
    int c = 0;
    while (c < kClasses && classBytes(c) < bytes) ++c;
    return c;
}

unsigned& headerOf(void* block) { return *static_cast<unsigned*>(block); }

void* allocate(std::size_t size) {
    requests.fetch_add(1, std::memory_order_relaxed);
    const std::size_t bytes = size + kHeader;
    const int c = classOf(bytes);
    void* block = nullptr;
    if (c == kClasses) {
        fromHeap.fetch_add(1, std::memory_order_relaxed);
        block = ::operator new(bytes);
        headerOf(block) = kUnpooled;
        // The size goes after the class, for the sized delete.
        *reinterpret_cast<std::size_t*>(static_cast<char*>(block) + sizeof(std::size_t)) = bytes;
    } else {
        FreeBlock** head = listsGone ? nullptr : &lists.heads[static_cast<std::size_t>(c)];
        if (head != nullptr && *head != nullptr) {
            block = *head;
            *head = (*head)->next;
        } else {
            fromHeap.fetch_add(1, std::memory_order_relaxed);
            block = ::operator new(classBytes(c));
        }
        headerOf(block) = static_cast<unsigned>(c);
    }
    return static_cast<char*>(block) + kHeader;
}

void release(void* memory) {
    if (memory == nullptr) return;
    void* block = static_cast<char*>(memory) - kHeader;
    const unsigned c = headerOf(block);
    if (c == kUnpooled) {
        ::operator delete(block, *reinterpret_cast<std::size_t*>(static_cast<char*>(block) + sizeof(std::size_t)));
        return;
    }
    if (listsGone) {
        ::operator delete(block, classBytes(static_cast<int>(c)));
        return;
    }
    FreeBlock*& head = lists.heads[c];
    head = ::new (block) FreeBlock{head};
}

static_assert(kHeader >= 2 * sizeof(std::size_t), "the header holds a class and a size");

// Before main, so before any Bullet object: a block must go back to the allocator it came from.
const bool installed = [] {
    btAlignedAllocSetCustom(allocate, release);
    return true;
}();

}  // namespace

void usePooledBulletMemory() { (void)installed; }

BulletMemoryCounts bulletMemoryCounts() {
    return {requests.load(std::memory_order_relaxed), fromHeap.load(std::memory_order_relaxed)};
}

}  // namespace rf::physics
