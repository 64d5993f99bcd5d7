#pragma once
// Counts the global operator new calls made while a CountingAllocations is alive.

#include <cstdint>

namespace rf::test {

class CountingAllocations {
public:
    CountingAllocations();
    ~CountingAllocations();
    CountingAllocations(const CountingAllocations&) = delete;
    CountingAllocations& operator=(const CountingAllocations&) = delete;

    [[nodiscard]] std::uint64_t count() const;
};

}  // namespace rf::test
