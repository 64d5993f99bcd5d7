#pragma once

#include <stdexcept>

namespace rf::app {

// A run that cannot start as asked (a file it cannot write, --level without a game manager):
// main prints the message and exits 2.
class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace rf::app
