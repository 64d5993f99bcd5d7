/*
 * Runs the game one iteration at a time: the window's events go in, the engine advances by the
 * measured time unless the game is held, and the picture is drawn and shown. WindowLoop only
 * forwards to its State, which sits behind a unique_ptr and so keeps one address; the pointer
 * listener and the `input` pointer depend on that. A hold comes either from the loop's own `held`
 * flag or from the caller's holdGame, and gameHeld() joins the two. runWindowLoop repeats step()
 * until it returns false.
 */
#include "engine/platform/window_loop.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/platform/adaptive_scene_scale.hpp"
#include "engine/platform/rumble.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/renderer.hpp"
#include "engine/services/app_services.hpp"

namespace rf {
namespace {

using Clock = std::chrono::steady_clock;

// Stands in for the measured time whenever `first` is set, as there is then no running frame to
// measure from.
constexpr double kFirstFrameSeconds = 1.0 / 60.0;
constexpr auto kHeldFrameSleep = std::chrono::milliseconds(30);  // a paused game needs few frames

// The window's listeners name the loop's hooks: they go with the loop, also when a hook throws.
class ListenersSet {
public:
    // Holds the window by reference, so the window must outlive this object; the destructor puts
    // empty listeners back.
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

struct WindowLoop::State {
    State(Engine& e, Renderer& r, Window& w, WindowLoopOptions o)
        : engine(e), renderer(r), window(w), options(std::move(o)) {
        PointerInput* engineInput = engine.subsystem<PointerInput>();
        input = engineInput != nullptr ? engineInput : &fallbackInput;
        std::function<void(const PointerRecord&)> pointerListener;
        if (options.onPointer) {
            // The hold is asked about for each record as it arrives, so a pointer event during a
            // hold is not passed to onPointer.
            pointerListener = [this](const PointerRecord& record) {
                if (!gameHeld()) options.onPointer(record);
            };
        }
        listeners.emplace(window, std::move(pointerListener), options.onPress);
    }

    [[nodiscard]] bool gameHeld() const { return held || (options.holdGame && options.holdGame()); }
    bool step();
    bool end() {
        ended = true;
        return false;
    }

    Engine& engine;
    Renderer& renderer;
    Window& window;
    WindowLoopOptions options;
    PointerInput fallbackInput;
    PointerInput* input = nullptr;
    PointerInput heldInput;  // a held game's pointer, for the caller's pause panel
    Rumble rumble;
    // Declared after `options`, so it is destroyed first and the window lets go of the listeners
    // while the hooks they use still exist.
    std::optional<ListenersSet> listeners;
    std::optional<AdaptiveSceneScale> adaptive;  // for the drawable size below
    int adaptiveWidth = 0;
    int adaptiveHeight = 0;
    float sceneScale = 1.0f;
    WindowLoopResult result;
    bool held = false;
    bool lastHeld = false;
    bool ended = false;
    bool first = true;
    Clock::time_point start = Clock::now();
    Clock::time_point last = start;
};

bool WindowLoop::State::step() {
    // The limit is tested before events are pumped: with maxFrames 2, two calls render and the
    // third ends the loop without touching the window. Once `ended` is set, later calls stop here
    // too.
    if (ended || (options.maxFrames != 0 && result.frames >= options.maxFrames)) return end();
    // Sampled once, so the pump and the whileHeld call below agree on which input is in use even
    // if a hook changes the hold in between.
    const bool heldBefore = gameHeld();
    if (!window.pumpEvents(heldBefore ? heldInput : *input)) return end();
    if (heldBefore) {
        heldInput.beginFrame();
        if (options.whileHeld) options.whileHeld(heldInput);
    }
    const KeyState& keys = window.keys();
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        const auto key = static_cast<Key>(k);
        if (!keys.pressed(key)) continue;
        if (key == Key::Fullscreen) window.toggleFullscreen();
        // This lifts only the loop's own hold; one that holdGame reports stays until the caller
        // drops it. Keys come before the pause event, so if both arrive in one pump the game ends
        // up held.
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
    // Asked again because the keys, the hooks or the pause event may have changed the answer since
    // heldBefore. A Confirm that lifts the hold lets the engine run in this same iteration, and a
    // lost focus stops it at once.
    lastHeld = gameHeld();
    if (lastHeld) {
        ++result.heldFrames;
        first = true;  // the first frame after the pause is an ordinary one, not the pause's length
    } else {
        first = false;
        if (options.beforeFrame) options.beforeFrame(keys);
        if (options.onStep) options.onStep(dt);
        engine.frame(dt);
    }
    window.setKeepAwake(engine.services().sleepTimeout() == SleepTimeout::NeverSleep);
    if (auto* services = engine.subsystem<AppServices>()) rumble.play(services->haptics());

    const int width = window.drawableWidth();
    const int height = window.drawableHeight();
    sceneScale = options.sceneScale;
    if (options.adaptiveSceneScale) {
        // Also true on the first pass, when there is no scaler yet. The frame that builds one does
        // not report its time to it.
        if (!adaptive || width != adaptiveWidth || height != adaptiveHeight) {
            adaptive.emplace(width, height);  // a new size starts afresh from its own cap
            adaptiveWidth = width;
            adaptiveHeight = height;
        } else if (!lastHeld) {
            adaptive->frameTook(dt);  // a held game's frames say nothing of the scene's cost
        }
        sceneScale = adaptive->scale();
    }
    renderer.setSceneScale(sceneScale);
    // A held game is still drawn and counted: 100 frames of which 40 were held means that the
    // engine advanced 60 times.
    renderer.render(engine, width, height);
    window.swap();
    ++result.frames;
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Asked after the counters are updated, so the frame on which the hook says stop is part of
    // the result.
    if (options.afterFrame && !options.afterFrame()) return end();
    return true;
}

WindowLoop::WindowLoop(Engine& engine, Renderer& renderer, Window& window, WindowLoopOptions options)
    : state_(std::make_unique<State>(engine, renderer, window, std::move(options))) {}

WindowLoop::~WindowLoop() = default;

bool WindowLoop::step() { return state_->step(); }
bool WindowLoop::held() const { return state_->lastHeld; }

float WindowLoop::sceneScale() const { return state_->sceneScale; }

WindowLoopResult WindowLoop::result() const {
    WindowLoopResult result = state_->result;
    // The seconds run up to this call, not up to the last frame shown.
    result.seconds = std::chrono::duration<double>(Clock::now() - state_->start).count();
    return result;
}

WindowLoopResult runWindowLoop(Engine& engine, Renderer& renderer, Window& window,
                               const WindowLoopOptions& options) {
    WindowLoop loop(engine, renderer, window, options);
    while (loop.step()) {
        // The wait is here and not in step(), so a caller that steps the loop itself sets its own
        // pace. It limits a held game to about 33 iterations a second.
        if (loop.held()) std::this_thread::sleep_for(kHeldFrameSleep);
    }
    return loop.result();
}

}  // namespace rf
