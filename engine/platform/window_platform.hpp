#pragma once
// What differs between the desktop's window and the browser's canvas, each in a file of its own
// that the build chooses: window_desktop.cpp, or browser/window_browser.cpp.

#include <optional>

#include "engine/platform/safe_insets.hpp"

namespace rf::window_platform {

// Asks SDL for the platform's OpenGL context before the window opens (OpenGL 3.3 core on the
// desktop, WebGL 2 in the page) and says what was asked, for the error when none comes.
[[nodiscard]] const char* requestContext();

// What the device covers of the drawable, where the platform says (a phone's browser); empty on
// a desktop.
[[nodiscard]] std::optional<SafeInsets> safeInsets();

}  // namespace rf::window_platform
