#pragma once

#include "app/command_line.hpp"

namespace rf::app {

// Runs the game without a window at a fixed frame rate, as the options say; returns the exit
// code. A bad scene file or input script throws (main turns it into one line and exit code 2).
int runGame(const Options& options);

}  // namespace rf::app
