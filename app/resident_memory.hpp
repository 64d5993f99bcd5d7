#pragma once
// The process's resident memory, for the soak's check that a long game does not grow.

#include <cstddef>

namespace rf::app {

// Bytes resident now; 0 where the system does not tell.
[[nodiscard]] std::size_t residentBytes();

}  // namespace rf::app
