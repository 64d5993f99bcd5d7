#pragma once

#include <vector>

#include "engine/platform/window.hpp"
#include "engine/scene_file/input_script.hpp"

namespace rf {
class PointerInput;
}

namespace rf::app {

// The pointer events a frame's scripted lines stand for, in order: a tap is a press and a release,
// a touch that stays put is a move to where it is (the input reports it stationary); frame and
// screen lines are none.
[[nodiscard]] std::vector<PointerRecord> pointerRecordsOf(const std::vector<ScriptedInputEvent>& events);

// Queues one pointer event on the game's input.
void queuePointerRecord(PointerInput& pointer, const PointerRecord& record);

// Queues a frame's scripted events on the pointer input, in order.
void queueScriptedEvents(PointerInput& pointer, const std::vector<ScriptedInputEvent>& events);

}  // namespace rf::app
