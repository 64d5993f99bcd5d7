#include "engine/platform/window_loop.hpp"

#include <chrono>
#include <functional>
#include <thread>
#include <utility>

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

// The window's listeners name the loop's hooks: they go with the loop, also when a hook throws.
class ListenersSet {
public:
    ListenersSet(Window& window, std::function<void(const PointerRecord&)> pointer,
                 std::function<void(const PlayerPress&)> press)
        : window_(window) {
        window_.setPointerListener(std::move(pointer));
        window_.setPressListener(std::move(press));
    }
    ListenersSet(const ListenersSet&) = delete;
    ListenersSet& operator=(const ListenersSet&) = delete;
    ~ListenersSet() {
        window_.setPointerListener({});
        window_.setPressListener({});
    }

private:
    Window& window_;
};

}  // namespace

WindowLoopResult runWindowLoop(Engine& engine, Renderer& renderer, Window& window,
                               const WindowLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    PointerInput fallbackInput;
    PointerInput* engineInput = engine.subsystem<PointerInput>();
    PointerInput& input = engineInput != nullptr ? *engineInput : fallbackInput;
    PointerInput heldInput;  // a held game's pointer, for the caller's pause panel
    Rumble rumble;

    WindowLoopResult result;
    bool held = false;
    auto gameHeld = [&] { return held || (options.holdGame && options.holdGame()); };
    std::function<void(const PointerRecord&)> pointerListener;
    if (options.onPointer) {
        pointerListener = [&](const PointerRecord& record) {
            if (!gameHeld()) options.onPointer(record);
        };
    }
    const ListenersSet listeners(window, std::move(pointerListener), options.onPress);
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    bool first = true;
    while (options.maxFrames == 0 || result.frames < options.maxFrames) {
        const bool heldBefore = gameHeld();
        if (!window.pumpEvents(heldBefore ? heldInput : input)) break;
        if (heldBefore) {
            heldInput.beginFrame();
            if (options.whileHeld) options.whileHeld(heldInput);
        }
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
        if (gameHeld()) {
            ++result.heldFrames;
            std::this_thread::sleep_for(kHeldFrameSleep);
            first = true;  // the first frame after the pause is an ordinary one, not the pause's length
        } else {
            first = false;
            if (options.beforeFrame) options.beforeFrame(keys);
            if (options.onStep) options.onStep(dt);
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
