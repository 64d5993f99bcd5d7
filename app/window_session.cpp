/*
 * Runs the game in a window by joining the runtime, the window loop, the desktop controls, the
 * pause, the recorder and the demo's bot. The constructor sets the screen and loads the scene; run
 * and loop then drive the game through the callbacks that loopOptions makes, which capture this
 * session. Pointer events made by keys or the bot go through feed, while the window's own are
 * recorded in onPointer. A session built without a renderer needs useRenderer before run or loop.
 */
#include "app/window_session.hpp"

#include <cassert>
#include <utility>

#include "app/asset_paths.hpp"
#include "app/level_option.hpp"
#include "app/run_error.hpp"
#include "app/run_outputs.hpp"
#include "app/screen_setup.hpp"
#include "app/scripted_input.hpp"
#include "engine/core/platform_services.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/platform/window.hpp"

namespace rf::app {
namespace {

RuntimeSettings settingsFor(const Options& options, const Window& window) {
    RuntimeSettings settings;
    settings.seed = options.seed;
    // The drawable size, which the constructor and beforeFrame also read, so the runtime starts on
    // the screen it is later told about.
    settings.screenWidth = window.drawableWidth();
    settings.screenHeight = window.drawableHeight();
    settings.dataDir = options.dataDir;
    settings.withoutDataDir = WithoutDataDir::PlayersFolder;  // the window is always the player's game
    settings.sound = SoundOutput::DeviceAfterFirstFrame;
    return settings;
}

}  // namespace

WindowSession::WindowSession(const Options& options, Window& window, Renderer& renderer)
    : WindowSession(options, window) {
    // The delegated constructor has already loaded the scene by now; building the game does not
    // use the renderer.
    renderer_ = &renderer;
}

// Members are built in the order the class declares them, so runtime_ and recorder_ exist before
// controls_ and demo_, whose callbacks reach both through feed. They go in reverse, so the runtime
// outlives those callbacks. Keep that order when adding members.
WindowSession::WindowSession(const Options& options, Window& window)
    : options_(options),
      window_(window),
      runtime_(settingsFor(options, window)),
      controls_([this](const PointerRecord& record) { feed(record); }) {
    Engine& engine = runtime_.engine();
    if (!options.trace.empty() && !engine.trace().openFile(options.trace)) {
        throw RunError("cannot write the trace to " + options.trace);
    }
    if (engine.trace().enabled()) engine.trace().traceLog();
    if (!options.record.empty()) recorder_.emplace(options.record);
    screenWidth_ = window.drawableWidth();
    screenHeight_ = window.drawableHeight();
    applyScreen(runtime_.pointer(), screenWidth_, screenHeight_, window.dpi(), window.safeInsets());
    // Written before the scene loads, so the recording opens with its screen line.
    if (recorder_) recorder_->screen(screenWidth_, screenHeight_, window.dpi());
    runtime_.loadScene(options.scene.empty() ? defaultScenePath() : std::filesystem::path(options.scene));
    (void)PlatformServices::current().takePauseRequest();  // an earlier game's in this process
    // Made after the scene is loaded, because the bot is refused on a scene that is not the
    // game's.
    if (options.autopilot) {
        demo_.emplace(engine, screenWidth_, screenHeight_, [this](const PointerRecord& record) { feed(record); });
    }
}

// Pointer events made by the keys and by the demo's bot: into the game's input, and into the
// recording like the window's own.
void WindowSession::feed(const PointerRecord& record) {
    queuePointerRecord(runtime_.pointer(), record);
    // Stamped with the engine's game time, the same clock onPointer uses, so both kinds of event
    // share one timeline.
    if (recorder_) recorder_->pointer(record, runtime_.engine().time().time);
}

void WindowSession::keyPressed(Key key) {
    Engine& engine = runtime_.engine();
    switch (key) {
        case Key::Pause:
            if (pause_.paused()) {
                pause_.resume(engine);
            } else {
                // The controls let go before the pause begins; onPause and the pause button in
                // afterFrame keep the same order.
                controls_.release();
                pause_.pause(engine);
            }
            break;
        case Key::Confirm:
            // While paused, Confirm only resumes and never reaches the game's own panels.
            if (pause_.paused()) {
                pause_.resume(engine);
            } else {
                (void)controls_.confirm(engine);
            }
            break;
        case Key::Restart:
            // Ignored while paused: the player has to resume before restarting.
            if (!pause_.paused()) (void)controls_.restart(engine);
            break;
        default: break;
    }
}

// Heard before the press reaches the game's input, so that the bot's finger lifts ahead of the
// player's. Pause and fullscreen are for whoever watches the demo too; while paused, presses are
// the pause panel's and Resume lets the bot go on.
void WindowSession::pressed(const PlayerPress& press) {
    if (!demo_ || pause_.paused() || press.key == Key::Pause || press.key == Key::Fullscreen) return;
    // demo_ stays set after this; demoOn asks the bot itself whether it still plays.
    demo_->handBack();
}

void WindowSession::beforeFrame(const KeyState& keys) {
    const int width = window_.drawableWidth();
    const int height = window_.drawableHeight();
    // Safe to call on each frame, since the recorder drops a screen equal to the last one.
    if (recorder_) recorder_->screen(width, height, window_.dpi());  // the dpi may change with the display
    // Going from 800x600 to 1024x600 enters here once; the stored size then matches on the next
    // frame.
    if (width != screenWidth_ || height != screenHeight_) {
        screenWidth_ = width;
        screenHeight_ = height;
        applyScreen(runtime_.pointer(), width, height, window_.dpi(), window_.safeInsets());
        // Comes after applyScreen, as the joysticks read their places from the new screen.
        refreshJoysticks(runtime_.engine());
        if (demo_) demo_->setScreen(width, height);
    }
    if (demo_) {
        // A controller's stick is not a press; pushed past its dead zone it takes over all the same.
        if (keys.stick().lengthSquared() > 0.0f) demo_->handBack();
        demo_->beforeFrame();
    }
    // Keys win over the stick: with both in use only the keys steer. With neither, steer still
    // gets the stick's resting value.
    controls_.steer(runtime_.engine(), keys.anySteering() ? keys.steering() : keys.stick());
}

WindowLoopResult WindowSession::run(const std::function<bool()>& afterFrame, std::uint64_t maxFrames) {
    assert(renderer_ != nullptr && "useRenderer before run");
    return runWindowLoop(runtime_.engine(), *renderer_, window_, loopOptions(afterFrame, maxFrames));
}

// The loop's callbacks point into this session, so the session must outlive the loop it returns.
std::unique_ptr<WindowLoop> WindowSession::loop(std::function<bool()> afterFrame) {
    assert(renderer_ != nullptr && "useRenderer before loop");
    return std::make_unique<WindowLoop>(runtime_.engine(), *renderer_, window_,
                                        loopOptions(std::move(afterFrame), 0));
}

WindowLoopOptions WindowSession::loopOptions(std::function<bool()> afterFrame, std::uint64_t maxFrames) {
    Engine& engine = runtime_.engine();
    WindowLoopOptions loop;
    loop.maxFrames = maxFrames;
    loop.sceneScale = options_.renderScale;
    loop.adaptiveSceneScale = options_.renderScaleAuto;
    loop.onKeyPressed = [this](Key key) { keyPressed(key); };
    // Set only when there is a bot to take over from, which the constructor has settled by now.
    if (demo_) loop.onPress = [this](const PlayerPress& press) { pressed(press); };
    loop.onPause = [this, &engine] {
        controls_.release();
        pause_.pause(engine);
    };
    loop.holdGame = [this] { return pause_.paused(); };
    loop.whileHeld = [this, &engine](const PointerInput& pointer) {
        if (pause_.resumeTapped(engine, pointer)) pause_.resume(engine);
    };
    // Only records the event, whereas feed also queues it on the game's input.
    loop.onPointer = [this, &engine](const PointerRecord& record) {
        if (recorder_) recorder_->pointer(record, engine.time().time);
    };
    loop.beforeFrame = [this](const KeyState& keys) { beforeFrame(keys); };
    loop.onStep = [this](double dt) {
        if (recorder_) recorder_->frame(dt);
    };
    loop.afterFrame = [this, &engine, afterFrame = std::move(afterFrame)] {
        runtime_.firstFrameShown();
        // Comes before the pause test, so an output that stopped taking lines ends the run even
        // while paused.
        checkRunOutputs(engine.trace(), options_.trace, recorder_ ? &*recorder_ : nullptr);
        if (!pause_.paused()) {
            // The pause button asked during this frame; the frame itself has run to its end.
            if (PlatformServices::current().takePauseRequest()) {
                controls_.release();
                pause_.pause(engine);
            }
            ++frames_;
            // frames_ counts only frames that began this block unpaused, so the level is applied
            // once, after the first of those.
            if (frames_ == 1 && options_.level && !applyLevel(engine, *options_.level)) {
                throw RunError("--level needs a GameManager on /GameScripts in the scene");
            }
            // Comes after the level is applied, and a switch asked for during a pause waits until
            // the game resumes.
            runtime_.switchSceneIfAsked();
        }
        // Without a callback the loop goes on; one that returns false ends it.
        return !afterFrame || afterFrame();
    };
    return loop;
}

}  // namespace rf::app
