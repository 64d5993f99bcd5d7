#pragma once
// The game without a window, as the command line asks: the runtime with its trace, the scene and
// the scripted input, stepped one frame at a time.
//
// Without frame lines in the input the frames are 1/fps of game time each, until --seconds; a
// slowed game (the baddie's kick) takes more frames, and a stopped one gives up after ten times
// the frames that the time would take at speed 1. A recorded session (frame lines) runs its own
// frames with their own durations, then stops, or goes on at 1/fps when --seconds asks for more.
// With --autopilot the bot plays instead of a script. `play --headless --record FILE` records
// the input the game gets, frame by frame, as the window does.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "app/command_line.hpp"
#include "app/demo_pilot.hpp"
#include "app/game_runtime.hpp"
#include "app/session_recorder.hpp"
#include "engine/scene_file/input_script.hpp"

namespace rf::app {

class HeadlessSession {
public:
    // Throws RunError (a trace, dump or recording that cannot be written, --autopilot on a scene
    // not the game's), SceneFileError, InputScriptError.
    explicit HeadlessSession(const Options& options);

    // Runs one frame; false, without running one, once the run is over. Throws std::runtime_error
    // once the trace or the recording cannot be written any more.
    bool step();
    // Runs the frames up to `seconds` of game time (at most the run's own end).
    void runUntil(double seconds);
    void writeDump();

    [[nodiscard]] Engine& engine() { return runtime_.engine(); }
    [[nodiscard]] long long frames() const { return frames_; }

private:
    [[nodiscard]] bool recordedFrame();
    void fixedFrame();
    void feed(const std::vector<ScriptedInputEvent>& events);
    void feed(const PointerRecord& record);
    void screen(int width, int height, float dpi);
    void afterFrame(double dt);

    Options options_;
    GameRuntime runtime_;
    std::optional<SessionRecorder> recorder_;
    std::optional<InputScript> script_;  // events at their times
    std::optional<DemoPilot> demo_;
    std::vector<ScriptedInputEvent> recorded_;  // a recorded session: events and frame ends in order
    std::size_t nextRecorded_ = 0;
    bool recordedDone_ = true;
    long long frames_ = 0;
    long long frameBudget_ = 0;
};

}  // namespace rf::app
