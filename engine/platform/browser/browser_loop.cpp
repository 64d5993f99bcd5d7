#include "engine/platform/browser/browser_loop.hpp"

#include <emscripten.h>

#include <exception>
#include <memory>
#include <utility>

#include "engine/core/log.hpp"

// The blocks below are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, rf_show_failure, (const char* message), {
    if (Module.ringfenceFailed) Module.ringfenceFailed(UTF8ToString(message));
});
// clang-format on

namespace rf {
namespace {

std::unique_ptr<std::function<bool()>>& current() {
    static std::unique_ptr<std::function<bool()>> frame;
    return frame;
}

void stop() {
    emscripten_cancel_main_loop();
    current().reset();
}

void runOneFrame() {
    auto& frame = current();
    if (!frame) return;
    try {
        if (!(*frame)()) stop();
    } catch (const std::exception& e) {
        log::error("the game stopped: ", e.what());
        showBrowserFailure(std::string("The game stopped: ") + e.what());
        stop();
    }
}

}  // namespace

void runBrowserLoop(std::function<bool()> frame) {
    current() = std::make_unique<std::function<bool()>>(std::move(frame));
    // 0 frames a second: the browser's own animation frames; no simulated infinite loop, so the
    // caller returns normally.
    emscripten_set_main_loop(runOneFrame, 0, 0);
}

void showBrowserFailure(const std::string& message) { rf_show_failure(message.c_str()); }

}  // namespace rf
