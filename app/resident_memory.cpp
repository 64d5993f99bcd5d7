/*
 * Takes the second number of /proc/self/statm, a count of pages, times the system's page size to
 * get bytes.
 */
#include "app/resident_memory.hpp"

#include <unistd.h>

#include <fstream>

namespace rf::app {

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0;
    std::size_t resident = 0;
    if (!(statm >> total >> resident)) return 0;
    const long page = ::sysconf(_SC_PAGESIZE);
    return page > 0 ? resident * static_cast<std::size_t>(page) : 0;
}

}  // namespace rf::app
