#pragma once

#include "app/command_line.hpp"

namespace rf::app {

// Runs the game without a window at a fixed frame rate; returns the process exit code.
int runHeadless(const Options& options);

}  // namespace rf::app
