#pragma once
// The browser's frame loop: the page calls the game once per animation frame, since a loop that
// never returned would freeze the tab. Only the browser build has it.

#include <functional>
#include <string>

namespace rf {

// Calls `frame` once per animation frame from now on, until it returns false or throws (then the
// page shows the error); after that `frame`, with whatever it owns, is destroyed. Returns at once:
// the caller's stack is gone by the time frames run, so `frame` must own all it uses.
void runBrowserLoop(std::function<bool()> frame);

// Shows a failure over the page (the game could not start or stopped on an error).
void showBrowserFailure(const std::string& message);

}  // namespace rf
