// The input-script reader on arbitrary text. A script it accepts is then handed out frame by
// frame as the headless game does, and each frame's events reach a real pointer input (screen
// lines resize its screen), so that the values the reader lets through are the ones the game
// would see.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/screen_setup.hpp"
#include "app/scripted_input.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/scene_file/input_script.hpp"
#include "fuzz/fuzz_target.hpp"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// The script hands out events up to a rounding error past the frame's time.
constexpr double kTimeTolerance = 1e-9;
// A script may run for hours of game time; the frames after these add nothing new.
constexpr int kMaxFrames = 600;

[[noreturn]] void broken(const std::string& what) {
    std::cerr << "input script: " << what << '\n';
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<rf::ScriptedInputEvent> events;
    try {
        events = rf::parseInputScript(rf::fuzz::asText(data, size), "fuzz.jsonl");
    } catch (const rf::InputScriptError&) {
        return 0;  // the right answer to a bad script
    }
    for (std::size_t i = 1; i < events.size(); ++i) {
        if (events[i].time < events[i - 1].time) broken("accepted a time that goes back");
    }

    rf::Engine engine;
    rf::PointerInput& pointer = engine.addSubsystem<rf::PointerInput>();
    rf::app::applyScreen(pointer, 1080, 2340, 0.0f);
    for (const rf::ScriptedInputEvent& e : events) {
        if (e.type == rf::ScriptedPointer::Screen) rf::app::applyScreen(pointer, e.width, e.height, e.dpi);
    }

    rf::InputScript script(std::move(events));
    for (int frame = 0; frame < kMaxFrames && !script.finished(); ++frame) {
        const double reached = engine.time().time + kFrameTime;
        const std::vector<rf::ScriptedInputEvent> due = script.due(reached);
        for (const rf::ScriptedInputEvent& e : due) {
            if (e.type == rf::ScriptedPointer::Tap) broken("handed out a tap");
            if (e.time > reached + kTimeTolerance) broken("handed out an event before its time");
        }
        rf::app::queueScriptedEvents(pointer, due);
        engine.frame(kFrameTime);
    }
    return 0;
}
