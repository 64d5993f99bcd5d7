#pragma once
// Scripted input shared by the whole-run tests: a tap starts level 1, then a finger presses low on
// the screen and drags sideways well past the joystick's rim, and stays down, so that the farmer
// walks across zone 1 at full speed and off its side.

#include <string_view>

namespace rf::e2e {

constexpr std::string_view kDragOffTheSide =
    R"({"t": 1.0, "type": "tap", "x": 540, "y": 1170}
{"t": 2.0, "type": "down", "x": 540, "y": 600}
{"t": 2.1, "type": "move", "x": 740, "y": 600}
{"t": 2.2, "type": "move", "x": 940, "y": 600}
)";

}  // namespace rf::e2e
