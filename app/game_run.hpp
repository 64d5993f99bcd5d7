#pragma once

#include <string>

#include "app/command_line.hpp"

namespace rf::app {

// Runs the game without a window at a fixed frame rate, as the options say; returns the exit
// code. `play` narrates what a player would see, after `why` (the reason there is no window).
// A bad scene file or input script throws (main turns it into one line and exit code 2).
int runGame(const Options& options, const std::string& why = {});

}  // namespace rf::app
