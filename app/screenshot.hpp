#pragma once

#include "app/command_line.hpp"

namespace rf::app {

// `ringfence screenshot`: runs the game headless with the scripted input to --at seconds of game
// time, draws that frame offscreen at the screen's size (SDL's offscreen driver and Mesa's software
// OpenGL: no display needed), scales it to --size and writes the PNG. Returns the exit code.
int runScreenshot(const Options& options);

}  // namespace rf::app
