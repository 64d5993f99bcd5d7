#pragma once
// Scripted pointer input for the headless game: one JSON object per line,
//
//   {"t": 1.5, "type": "tap", "x": 540, "y": 300}
//
// with t in seconds of game time (not decreasing from line to line), x and y in screen pixels
// (origin bottom left), and type one of "down", "move", "up" (mouse button 0), "tap" (a down in
// the frame at t and an up in the next frame), "touch_began", "touch_moved", "touch_stationary",
// "touch_ended", "touch_cancelled" (the first touch). Blank lines are skipped. x and y must fit a
// float; a line that nests deeper than json::kMaxNesting, holds a number beyond a double or gives
// a key twice is refused with its line number.
//
// A recorded session adds two kinds of line, whose "t" may be left out (it then stays that of the
// line before):
//
//   {"type": "frame", "dt": 0.0167}                      one frame of that real duration ends
//   {"type": "screen", "width": 540, "height": 1170}     the screen is now that size (pixels),
//                                                        with "dpi" when the display gives one
//
// A script with frame lines is replayed frame for frame: the pointer events before a frame line
// are queued before that frame runs, and the frame runs with its recorded duration.
//
// This reads the file only; the app hands the events to the engine's pointer input.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

enum class ScriptedPointer {
    MouseDown,
    MouseMove,
    MouseUp,
    Tap,
    TouchBegan,
    TouchMoved,
    TouchStationary,
    TouchEnded,
    TouchCancelled,
    FrameEnd,  // a recorded frame's end, with its duration in dt
    Screen     // a screen size, in width and height
};

struct ScriptedInputEvent {
    double time = 0.0;
    ScriptedPointer type = ScriptedPointer::MouseMove;
    float x = 0.0f;
    float y = 0.0f;
    std::size_t line = 0;  // in the file, from 1
    double dt = 0.0;       // FrameEnd
    int width = 0;         // Screen
    int height = 0;
    float dpi = 0.0f;

    bool operator==(const ScriptedInputEvent&) const = default;
};

// A bad line: what() is "FILE:LINE: what is wrong".
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[nodiscard]] std::vector<ScriptedInputEvent> parseInputScript(std::string_view text, const std::string& fileName);
[[nodiscard]] std::vector<ScriptedInputEvent> readInputScript(const std::filesystem::path& path);

// Hands out the events frame by frame. A tap comes out as a MouseDown in its frame and a MouseUp
// at the same place in the next; no other event comes out as a Tap.
class InputScript {
public:
    explicit InputScript(std::vector<ScriptedInputEvent> events) : events_(std::move(events)) {}

    // The events of a frame whose game time is `frameTime`: every event not yet handed out with
    // t ≤ frameTime, after the up of a tap handed out in the frame before.
    [[nodiscard]] std::vector<ScriptedInputEvent> due(double frameTime);
    [[nodiscard]] bool finished() const { return next_ == events_.size() && pendingUps_.empty(); }

private:
    std::vector<ScriptedInputEvent> events_;
    std::vector<ScriptedInputEvent> pendingUps_;
    std::size_t next_ = 0;
};

}  // namespace rf
