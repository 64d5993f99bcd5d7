#include "app/window_game.hpp"

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/game_run.hpp"
#include "app/window_session.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/renderer.hpp"

namespace rf::app {
namespace {

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

int playGame(const Options& options) {
    if (options.headless) return runGame(options, "Asked for no window");
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        return runGame(options, "No display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
    WindowOptions windowOptions;
    windowOptions.fullscreen = options.fullscreen;
    std::string whyNot;
    auto window = Window::open(windowOptions, &whyNot);
    if (!window) return runGame(options, "The window did not open (" + whyNot + ")");

    Renderer renderer;  // throws with what to do when the font or OpenGL 3.3 is missing
    std::cout << "Ringfence: drag on the screen (or arrow keys, WASD, a controller's stick) to steer; "
                 "Space or Enter taps the panel's button, R replays, Esc or P pauses, F11 or Alt+Enter "
                 "toggles fullscreen.\n";
    if (options.autopilot) std::cout << "The bot plays a demo: touch, click or press a key to take over.\n";
    {
        WindowSession session(options, *window, renderer);
        const WindowLoopResult result = session.run();
        std::cout << "played " << result.frames << " frames in " << result.seconds << " s\n";
    }  // the engine shuts down and the preference store commits before the window goes
    return 0;
}

}  // namespace rf::app
