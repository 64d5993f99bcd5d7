#include "app/window_game.hpp"

#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>

#include "app/game_run.hpp"
#include "app/run_error.hpp"
#include "app/window_game_start.hpp"
#include "app/window_session.hpp"
#include "engine/platform/window.hpp"

namespace rf::app {
namespace {

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Without a window there is no first frame on screen to time: that run ends at once.
int playHeadless(const Options& options, const std::string& why) {
    if (options.firstFrameOnly) throw RunError(why + "; --first-frame-only needs a window");
    return runGame(options, why);
}

// The first frame is on screen once its buffer swap returns. The monotonic clock is the machine's,
// so whoever started the process can subtract its own reading from before the exec.
int playFirstFrame(WindowSession& session) {
    std::chrono::steady_clock::time_point swapped;
    (void)session.run([&swapped] {
        swapped = std::chrono::steady_clock::now();
        return false;
    });
    const double ms = std::chrono::duration<double, std::milli>(swapped.time_since_epoch()).count();
    std::cout << "first frame on screen at " << std::fixed << std::setprecision(3) << ms
              << " ms of the monotonic clock\n";
    return 0;
}

}  // namespace

int playGame(const Options& options) {
    if (options.headless) return playHeadless(options, "Asked for no window");
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        return playHeadless(options, "No display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
    WindowGameStart start(options);  // the font's letters load while the window opens
    WindowOptions windowOptions;
    windowOptions.fullscreen = options.fullscreen;
    std::string whyNot;
    auto window = Window::open(windowOptions, &whyNot);
    if (!window) {
        start.abandon();
        return playHeadless(options, "The window did not open (" + whyNot + ")");
    }

    if (!options.firstFrameOnly) {
        std::cout << "Ringfence: drag on the screen (or arrow keys, WASD, a controller's stick) to steer; "
                     "Space or Enter taps the panel's button, R replays, Esc or P pauses, F11 or Alt+Enter "
                     "toggles fullscreen.\n";
        if (options.autopilot) std::cout << "The bot plays a demo: touch, click or press a key to take over.\n";
    }
    // Gone before the window: the engine shuts down and the preference store commits first.
    const GameInWindow game = start.finish(*window);
    if (options.firstFrameOnly) return playFirstFrame(*game.session);
    const WindowLoopResult result = game.session->run();
    std::cout << "played " << result.frames << " frames in " << result.seconds << " s\n";
    return 0;
}

}  // namespace rf::app
