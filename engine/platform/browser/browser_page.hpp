#pragma once
// What the page tells the game and asks of it, in the browser build: the address's parameters, the
// device's safe insets, and named questions a test or the page's script can ask the running game
// (Module.ringfenceAsk(name, argument) in JavaScript, answered as text).

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/safe_insets.hpp"

namespace rf::browser_page {

// The value of `name` in the page address's query ("?trace=1"), if there.
[[nodiscard]] std::optional<std::string> parameter(const std::string& name);

// From the page's CSS safe-area insets, in canvas pixels.
[[nodiscard]] SafeInsets safeInsets();

// Answers Module.ringfenceAsk(name, argument) from now on (a second answer for a name replaces the first).
void answer(const std::string& name, std::function<std::string(const std::string&)> reply);

// Tells the page the first frame is on the canvas (the loading bar goes).
void firstFrameShown();

}  // namespace rf::browser_page
