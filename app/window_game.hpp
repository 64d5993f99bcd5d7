#pragma once
// `ringfence play`: the game in a window when there is a display, else the headless game with its
// narration, saying why.

#include "app/command_line.hpp"

namespace rf::app {

int playGame(const Options& options);

}  // namespace rf::app
