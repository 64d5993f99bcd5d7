#include "engine/platform/window_loop.hpp"

#include <chrono>
#include <thread>

#include "engine/core/engine.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/platform/rumble.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/renderer.hpp"
#include "engine/services/app_services.hpp"

namespace rf {
namespace {

constexpr double kFirstFrameSeconds = 1.0 / 60.0;
constexpr auto kHeldFrameSleep = std::chrono::milliseconds(30);  // a paused game needs few frames

}  // namespace

WindowLoopResult runWindowLoop(Engine& engine, Renderer& renderer, Window& window,
                               const WindowLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    PointerInput fallbackInput;
    PointerInput* engineInput = engine.subsystem<PointerInput>();
    PointerInput& input = engineInput != nullptr ? *engineInput : fallbackInput;
    Rumble rumble;

    WindowLoopResult result;
    bool held = false;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    bool first = true;
    while (options.maxFrames == 0 || result.frames < options.maxFrames) {
        if (!window.pumpEvents(input)) break;
        const KeyState& keys = window.keys();
        for (std::size_t k = 0; k < kKeyCount; ++k) {
            const auto key = static_cast<Key>(k);
            if (!keys.pressed(key)) continue;
            if (key == Key::Fullscreen) window.toggleFullscreen();
            if (held && (key == Key::Pause || key == Key::Confirm)) held = false;
            if (options.onKeyPressed) options.onKeyPressed(key);
        }
        if (window.events().pause) {
            if (options.onPause) {
                options.onPause();
            } else {
                held = true;
            }
        }

        const Clock::time_point now = Clock::now();
        const double dt = first ? kFirstFrameSeconds : std::chrono::duration<double>(now - last).count();
        last = now;
        first = false;
        if (held) {
            ++result.heldFrames;
            std::this_thread::sleep_for(kHeldFrameSleep);
        } else {
            if (options.beforeFrame) options.beforeFrame(keys);
            engine.frame(dt);
        }
        window.setKeepAwake(engine.services().sleepTimeout() == SleepTimeout::NeverSleep);
        if (auto* services = engine.subsystem<AppServices>()) rumble.play(services->haptics());

        renderer.render(engine, window.drawableWidth(), window.drawableHeight());
        window.swap();
        ++result.frames;
        if (options.afterFrame && !options.afterFrame()) break;
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

}  // namespace rf
