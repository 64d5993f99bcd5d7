/*
 * Steps the game runtime without a window. The constructor checks the output files, sorts the
 * input into a recorded session or a timed script, and loads the scene. Each step then runs one
 * frame, first from the recorded session while it lasts, then at the fixed rate. Pointer input
 * passes through feed, which also records it when a recorder exists, and both kinds of frame end
 * in afterFrame, where the recording, the output checks and scene switches are handled.
 */
#include "app/headless_session.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/asset_paths.hpp"
#include "app/level_option.hpp"
#include "app/run_error.hpp"
#include "app/run_outputs.hpp"
#include "app/screen_setup.hpp"
#include "app/scripted_input.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/scene_file/scene_dump.hpp"

namespace rf::app {
namespace {

RuntimeSettings settingsOf(const Options& options) {
    RuntimeSettings settings;
    settings.seed = options.seed;
    settings.screenWidth = options.screenWidth;
    settings.screenHeight = options.screenHeight;
    settings.dataDir = options.dataDir;
    // Headless `play` is still the player's game; sim and screenshot are tool runs and keep
    // their preferences to themselves unless given a folder.
    if (options.command == Command::Play) {
        settings.withoutDataDir = WithoutDataDir::PlayersFolder;
        settings.sound = SoundOutput::Device;
    }
    return settings;
}

bool isFrameEnd(const ScriptedInputEvent& e) { return e.type == ScriptedPointer::FrameEnd; }

}  // namespace

HeadlessSession::HeadlessSession(const Options& options) : options_(options), runtime_(settingsOf(options)) {
    Engine& engine = runtime_.engine();
    if (!options.trace.empty() && !engine.trace().openFile(options.trace)) {
        throw RunError("cannot write the trace to " + options.trace);
    }
    // Found out now rather than after the run.
    if (!options.dump.empty() && !std::ofstream(options.dump)) {
        throw RunError("cannot write the dump to " + options.dump);
    }
    if (!options.record.empty()) recorder_.emplace(options.record);
    if (options.command == Command::Play) engine.trace().keepInMemory();
    if (engine.trace().enabled()) engine.trace().traceLog();
    // Puts the screen line ahead of any pointer event or frame in the recording.
    if (recorder_) recorder_->screen(options.screenWidth, options.screenHeight, runtime_.pointer().screenDpi());

    if (!options.input.empty()) {
        std::vector<ScriptedInputEvent> events = readInputScript(options.input);
        if (std::any_of(events.begin(), events.end(), isFrameEnd)) {
            // A single frame line makes the whole input a recorded session; otherwise script_
            // takes it. The two are never both filled.
            recorded_ = std::move(events);
            recordedDone_ = false;
        } else {
            script_.emplace(std::move(events));
        }
    }
    runtime_.loadScene(options.scene.empty() ? defaultScenePath() : std::filesystem::path(options.scene));
    if (options.autopilot) {
        // The pilot's input goes through feed, so a recorder captures it like scripted input.
        demo_.emplace(engine, options.screenWidth, options.screenHeight,
                      [this](const PointerRecord& record) { feed(record); });
    }
    // For 2.5 seconds at 60 fps this is 150 frames, times ten: 1500. Taking off 1e-9 stops a
    // rounding excess in the product from adding a frame before the multiplication.
    frameBudget_ = static_cast<long long>(std::ceil(options.seconds * options.fps - 1e-9)) * 10;
}

bool HeadlessSession::step() {
    Engine& engine = runtime_.engine();
    // Frame times add up with rounding error; without the margin a sum just under the limit would
    // run one frame too many.
    const bool timeLeft = engine.time().time + 1e-9 < options_.seconds;
    if (!recordedDone_) {
        // A recorded session plays all its frames unless --seconds cuts it short.
        if ((!options_.secondsGiven || timeLeft) && recordedFrame()) return true;
        recordedDone_ = true;
        if (!options_.secondsGiven) return false;
        // Recorded frames do not use up the fixed-rate budget: after 300 of them a budget of 1500
        // becomes 1800. The same step then goes on to a fixed frame if time is left.
        frameBudget_ += frames_;
    }
    // The budget ends a run whose game time has stopped, where timeLeft would stay true forever.
    if (!timeLeft || frames_ >= frameBudget_) return false;
    fixedFrame();
    return true;
}

// Queues the events up to the next frame line and runs that frame; false when none is left.
bool HeadlessSession::recordedFrame() {
    auto frameEnd = std::find_if(recorded_.begin() + static_cast<std::ptrdiff_t>(nextRecorded_), recorded_.end(),
                                 isFrameEnd);
    // Events after the last frame line are never queued, as no frame is left to take them.
    if (frameEnd == recorded_.end()) return false;
    PointerInput& pointer = runtime_.pointer();
    std::vector<ScriptedInputEvent> pointerEvents;
    for (auto it = recorded_.begin() + static_cast<std::ptrdiff_t>(nextRecorded_); it != frameEnd; ++it) {
        if (it->type == ScriptedPointer::Screen) {
            // Pointer events listed before a screen line go in before the size changes, which
            // keeps the script's order.
            feed(pointerEvents);
            pointerEvents.clear();
            if (it->width != pointer.screen().width || it->height != pointer.screen().height ||
                it->dpi != pointer.screenDpi()) {
                screen(it->width, it->height, it->dpi);
            }
        } else {
            pointerEvents.push_back(*it);
        }
    }
    feed(pointerEvents);
    // One past the frame line, where the next frame's events begin.
    nextRecorded_ = static_cast<std::size_t>(frameEnd - recorded_.begin()) + 1;
    runtime_.engine().frame(frameEnd->dt);
    afterFrame(frameEnd->dt);
    return true;
}

// With a recorder, events become single records and take the other overload, which both queues and
// records them.
void HeadlessSession::feed(const std::vector<ScriptedInputEvent>& events) {
    if (!recorder_) {
        queueScriptedEvents(runtime_.pointer(), events);
        return;
    }
    for (const PointerRecord& record : pointerRecordsOf(events)) feed(record);
}

// Into the game's input, and into the recording as the window's own events would go.
void HeadlessSession::feed(const PointerRecord& record) {
    queuePointerRecord(runtime_.pointer(), record);
    if (recorder_) recorder_->pointer(record, runtime_.engine().time().time);
}

void HeadlessSession::screen(int width, int height, float dpi) {
    applyScreen(runtime_.pointer(), width, height, dpi);
    if (frames_ > 0) refreshJoysticks(runtime_.engine());  // before the first, nothing has started
    if (recorder_) recorder_->screen(width, height, dpi);
}

void HeadlessSession::fixedFrame() {
    Engine& engine = runtime_.engine();
    const double dt = 1.0 / options_.fps;
    if (script_) {
        // Events are due by the game time this frame will reach.
        const double reached = engine.time().time + std::min(dt, Engine::kMaxFrameTime) * engine.timeScale();
        // At 50 fps and time scale 0.5, a frame starting at 1.00 reaches 1.01, provided
        // kMaxFrameTime does not cut the 0.02 step.
        feed(script_->due(reached));
    }
    if (demo_) demo_->beforeFrame();
    engine.frame(dt);
    afterFrame(dt);
}

void HeadlessSession::afterFrame(double dt) {
    // The frame line follows the events fed before the frame, the order recordedFrame expects when
    // it reads a session back.
    if (recorder_) recorder_->frame(dt);
    checkRunOutputs(runtime_.engine().trace(), options_.trace, recorder_ ? &*recorder_ : nullptr);
    ++frames_;
    runtime_.switchSceneIfAsked();
    // Tested after the frame count goes up, so it happens once, after the first frame and any
    // scene switch that frame asked for.
    if (frames_ == 1 && options_.level && !applyLevel(runtime_.engine(), *options_.level)) {
        throw RunError("--level needs a GameManager on /GameScripts in the scene");
    }
}

// Also stops when step returns false, so a run that ends early cannot loop here.
void HeadlessSession::runUntil(double seconds) {
    while (runtime_.engine().time().time + 1e-9 < seconds && step()) {
    }
}

void HeadlessSession::writeDump() {
    if (options_.dump.empty()) return;
    if (const auto error = writeSceneDump(runtime_.engine().scene(), options_.dump)) {
        throw std::runtime_error(*error);
    }
}

}  // namespace rf::app
