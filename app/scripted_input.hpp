#pragma once

#include <vector>

#include "engine/scene_file/input_script.hpp"

namespace rf {
class PointerInput;
}

namespace rf::app {

// Queues a frame's scripted events on the pointer input, in order.
void queueScriptedEvents(PointerInput& pointer, const std::vector<ScriptedInputEvent>& events);

}  // namespace rf::app
